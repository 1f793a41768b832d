#pragma once
// Raised by the ciphers for a key, vector or cipher text they cannot use: a wrong password or a
// damaged archive ends here, so callers catch this one type.
#include <stdexcept>

namespace Lumo::Utils::Security {

class CryptographicError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Lumo::Utils::Security
