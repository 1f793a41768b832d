/*
 * Computes the signature that goes with a payment notification, as text ready for a header.
 */
#include "startup/backend/PaymentRecords.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace Lumo::Service::Protocol {

std::string PayNotifySignature(const std::string& key, const std::string& body) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(body.data()), body.size(), mac, &len);
    // One byte gives two digits, high half first: 0xA5 becomes "a5", so the 32 bytes of SHA-256
    // make 64 characters.
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        out += hex[mac[i] >> 4];
        out += hex[mac[i] & 15];
    }
    return out;
}

} // namespace Lumo::Service::Protocol
