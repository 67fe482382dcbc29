#pragma once

#include "AppError.h"

// An output refused for its input (a fax number unfit for a file name, a
// target that is not a regular file, an order larger than the format holds),
// as against a failure while writing. Nothing has been written.
class OutputRefused : public AppError {
public:
    using AppError::AppError;
};
