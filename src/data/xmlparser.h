#pragma once

#include <QString>
#include <QStringList>

// Qt 5.15 marks the SAX classes deprecated; the project file is read with
// them all the same, so the warning is silenced here and only here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <QXmlDefaultHandler>

#include <vector>

// SAX content handler of a ".vlm" project file: collects the entries of the
// last "file" element of type "roi" and of type "lineage". Never stops a
// parse (every override returns true); one object serves one parse.
class xmlparser : public QXmlDefaultHandler
{
public:
    ~xmlparser() override;

    bool startDocument() override;
    // Pushes the element's name as written and a copy of its attributes.
    bool startElement(const QString &strNamespaceUri, const QString &strLocalName,
                      const QString &strQualifiedName, const QXmlAttributes &attributes) override;
    // Stores the last character run, trimmed, when a typed "file" element ends.
    bool endElement(const QString &strNamespaceUri, const QString &strLocalName,
                    const QString &strQualifiedName) override;
    // Keeps only the latest run; runs are not joined.
    bool characters(const QString &strChars) override;

    QStringList lstElement;
    std::vector<QXmlAttributes> vecAttributes;
    QString strText;
    QString strRoiFile;     // null until a "file" element of type "roi" ends
    QString strLineageFile; // null until a "file" element of type "lineage" ends
};

#pragma GCC diagnostic pop
