// The SMS service's description parser on arbitrary input.
#include "AppError.h"
#include "FuzzTarget.h"
#include "sms/SmsGateway.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        parseSmsDescription(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const AppError &) {
    }
    return 0;
}
