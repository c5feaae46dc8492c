/*
 * Copies an address byte by byte, putting a three-character percent escape in place of each byte
 * that NeedsEncoding picks.
 */
#include "platform/http_wire_url.h"

namespace {

bool NeedsEncoding(unsigned char byte) { return byte <= 0x20 || byte >= 0x7F || byte == '#'; }

}  // namespace

std::string WireUrl(const std::string& address)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string wire;
    wire.reserve(address.size());
    for (const char c : address) {
        // Where char is signed, 0xE9 would otherwise index kHex negatively; unsigned, it gives
        // "%E9".
        const auto byte = static_cast<unsigned char>(c);
        if (NeedsEncoding(byte)) {
            wire += '%';
            wire += kHex[byte >> 4];
            wire += kHex[byte & 0x0F];
        } else {
            wire += c;
        }
    }
    return wire;
}
