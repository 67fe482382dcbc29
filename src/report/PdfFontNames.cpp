/*
 * Post-processes a finished PDF held in memory. It collects the font descriptor names that carry a
 * subset tag and inserts each tag in front of the matching /BaseFont name. It then rewrites the
 * cross-reference offsets and the startxref number so that they still point at their objects. It
 * works on the raw bytes by text search and expects one classic xref table that lies after every
 * insertion. It returns the input unchanged when it finds nothing to insert or the table does not
 * parse as expected.
 */
#include "PdfFontNames.h"

#include <QHash>
#include <QList>
#include <utility>

namespace PdfFontNames {

namespace {

bool isDelimiter(char c)
{
    // These end a PDF name: whitespace and the characters that begin or close another token,
    // including the next name's slash.
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '/' || c == '>' || c == '<' || c == '[' || c == '('
           || c == ']' || c == ')';
}

// The name that starts at `from`.
QByteArray nameAt(const QByteArray &pdf, qsizetype from)
{
    qsizetype end = from;
    while (end < pdf.size() && !isDelimiter(pdf.at(end)))
        ++end;
    return pdf.mid(from, end - from);
}

} // namespace

QByteArray tagSubsets(const QByteArray &pdf)
{
    // Descriptor names with a subset tag, by the name without it.
    QHash<QByteArray, QByteArray> tagged;
    static const QByteArray fontName("/FontName /"), baseFont("/BaseFont /");
    for (qsizetype at = pdf.indexOf(fontName); at >= 0; at = pdf.indexOf(fontName, at + 1)) {
        const QByteArray name = nameAt(pdf, at + fontName.size());
        // A subset tag is six characters and a plus sign; for example, QTAAAA+Font maps Font to
        // QTAAAA+.
        if (name.size() > 7 && name.at(6) == '+')
            tagged.insert(name.mid(7), name.left(7));
    }
    QList<std::pair<qsizetype, QByteArray>> insertions; // position, text
    // The search runs forward, so the insertions are in ascending position order, which the copy
    // loop and the last-element check below rely on.
    for (qsizetype at = pdf.indexOf(baseFont); at >= 0; at = pdf.indexOf(baseFont, at + 1)) {
        const qsizetype start = at + baseFont.size();
        const auto tag = tagged.constFind(nameAt(pdf, start));
        if (tag != tagged.constEnd())
            insertions.append({start, *tag});
    }
    const qsizetype startxrefAt = pdf.lastIndexOf("startxref");
    if (insertions.isEmpty() || startxrefAt < 0)
        return pdf;
    // An old offset moves by the length of every tag inserted before it. With one 7-byte tag
    // inserted at 500, offset 1000 becomes 1007 and offset 400 stays 400.
    auto shifted = [&](qsizetype offset) {
        qsizetype moved = offset;
        for (const auto &[position, text] : insertions)
            if (position < offset)
                moved += text.size();
        return moved;
    };
    bool ok = false;
    // The offset is the first line of text after the nine characters of the startxref keyword.
    const QByteArray xrefNumber = pdf.mid(startxrefAt + 9).trimmed().split('\n').value(0).trimmed();
    const qsizetype xrefAt = xrefNumber.toLongLong(&ok);
    // The table must begin exactly at the stated offset and lie past every insertion, so that the
    // whole table moves by the single amount shifted(xrefAt).
    if (!ok || xrefAt <= insertions.last().first || !pdf.mid(xrefAt).startsWith("xref"))
        return pdf;

    QByteArray out;
    out.reserve(pdf.size() + insertions.size() * 8);
    qsizetype copied = 0;
    for (const auto &[position, text] : insertions) {
        out.append(pdf.constData() + copied, position - copied);
        out.append(text);
        copied = position;
    }
    out.append(pdf.constData() + copied, pdf.size() - copied);

    // The table: subsections "first count", then 20-byte entries "offset generation n|f".
    qsizetype at = shifted(xrefAt) + 4;
    auto skipBlanks = [&] {
        while (at < out.size() && (out.at(at) == '\n' || out.at(at) == '\r' || out.at(at) == ' '))
            ++at;
    };
    for (;;) {
        skipBlanks();
        if (out.mid(at, 7) == "trailer")
            break;
        const qsizetype lineEnd = out.indexOf('\n', at);
        const QList<QByteArray> header = out.mid(at, lineEnd - at).trimmed().split(' ');
        const int count = header.size() == 2 ? header.at(1).toInt(&ok) : 0;
        if (lineEnd < 0 || !ok)
            return pdf;
        at = lineEnd + 1;
        for (int i = 0; i < count; ++i, at += 20) {
            if (at + 20 > out.size())
                return pdf;
            // Index 17 holds the n or f flag, which follows the ten offset digits, a blank and
            // five generation digits. Only in-use entries carry offsets that need moving.
            if (out.at(at + 17) != 'n')
                continue;
            const qsizetype offset = out.mid(at, 10).toLongLong(&ok);
            if (!ok)
                return pdf;
            // The new offset is zero-padded to ten digits, which keeps each entry at 20 bytes so
            // the loop's stride stays correct.
            out.replace(at, 10, QByteArray::number(shifted(offset)).rightJustified(10, '0'));
        }
    }
    const qsizetype newStartxref = out.lastIndexOf("startxref");
    // The old number is found after the last startxref keyword and replaced by the table's new
    // offset, which may have more digits.
    const qsizetype numberAt = out.indexOf(xrefNumber, newStartxref);
    out.replace(numberAt, xrefNumber.size(), QByteArray::number(shifted(xrefAt)));
    return out;
}

} // namespace PdfFontNames
