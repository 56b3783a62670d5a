/*
 * Tracks open elements as two parallel stacks, names and attribute copies, pushed at each start
 * tag and popped at its end tag. Only the latest text run is kept, so when a "file" element
 * closes, its type attribute decides whether that text, trimmed, becomes the roi or the lineage
 * entry.
 */
#include "xmlparser.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

xmlparser::~xmlparser() = default;

bool xmlparser::startDocument()
{
    return true;
}

bool xmlparser::startElement(const QString &, const QString &, const QString &strQualifiedName,
                             const QXmlAttributes &attributes)
{
    lstElement.append(strQualifiedName);
    vecAttributes.push_back(attributes);
    return true;
}

// The handler's own stacks decide, not the arguments: the name compared is
// the one pushed at the matching start tag, as written.
bool xmlparser::endElement(const QString &, const QString &, const QString &)
{
    if (lstElement.isEmpty() || vecAttributes.empty())
        return true;
    if (lstElement.last() == QLatin1String("file")) {
        // A "file" element without a type attribute yields an empty string and matches neither
        // type.
        const QString strType = vecAttributes.back().value(QStringLiteral("type"));
        if (strType == QLatin1String("roi"))
            strRoiFile = strText.trimmed();
        else if (strType == QLatin1String("lineage"))
            strLineageFile = strText.trimmed();
    }
    vecAttributes.pop_back();
    lstElement.removeLast();
    return true;
}

bool xmlparser::characters(const QString &strChars)
{
    strText = strChars;
    return true;
}

#pragma GCC diagnostic pop
