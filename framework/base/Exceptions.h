#pragma once
// The typed errors framework and game code raise. Messages are the system's own texts.
#include <stdexcept>
#include <string>

namespace Lumo {

class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
class ArgumentNullError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};
class ArgumentOutOfRangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};
// A text that does not have the expected form (numbers, dates, cron expressions...).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A malformed configuration table file; it ends the configuration load.
class ConfigFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Lumo
