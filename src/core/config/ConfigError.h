#pragma once

#include "AppError.h"

// A configuration that cannot be used: a file that cannot be read or parsed,
// an unknown section or key, or a value out of its range. The message names
// the file (or the environment variable), the key and the value.
class ConfigError : public AppError {
public:
    enum class Kind {
        File,  // the file itself: unreadable, not parsed, unknown section or key
        Value, // one value that is not allowed
    };
    ConfigError(Kind kind, const QString &message) : AppError(message), kind_(kind) { }
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};
