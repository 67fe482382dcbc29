// The named-parameter scanner on arbitrary statements.
#include "FuzzTarget.h"
#include "db/NamedParameters.h"

#include <cstdint>
#include <cstdlib>

// Decodes the bytes as UTF-8 and checks that the scanner leaves at least one "?" in the SQL for
// every name it took out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlaceholderText out = replaceNamedParameters(text);
    if (out.sql.count(u'?') < out.names.size())
        abort();
    return 0;
}
