#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Redirects std::cerr into a string for the lifetime of the object, so tests
// can check the diagnostic lines the readers and the view write.
class CerrCapture
{
public:
    CerrCapture() : pOld(std::cerr.rdbuf(ssBuffer.rdbuf())) {}
    ~CerrCapture() { std::cerr.rdbuf(pOld); }
    CerrCapture(const CerrCapture &) = delete;
    CerrCapture &operator=(const CerrCapture &) = delete;

    std::string text() const { return ssBuffer.str(); }

private:
    std::stringstream ssBuffer;
    std::streambuf *pOld;
};
