/*
 * Decodes one cell's CP949 bytes as Qt text; a row or column out of range, including -1, gives
 * empty text.
 */
#include "ResultSet.h"

#include "text/Cp949Codec.h"

QString ResultSet::text(int row, int column) const
{
    if (column < 0 || column >= columnCount || row < 0 || row >= rowCount)
        return {};
    const QByteArrayView bytes = cell(row, column);
    return Cp949::decode(bytes.data(), bytes.size());
}
