/*
 * Builds link strings only; opening them is left to the caller. Both escapes share one byte-wise
 * encoder, and the mail variant rewrites its result.
 */
#include "game/screens/rate_links.h"

namespace RateLinks {
namespace {

bool StaysAsIs(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '*' || byte == '-' || byte == '.' || byte == '_';
}

}  // namespace

std::string FormEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char ch : text) {
        // Unsigned, because a negative char would make the shift below index outside Hex. The two
        // UTF-8 bytes C3 A9 become "%C3%A9".
        const auto byte = static_cast<unsigned char>(ch);
        if (StaysAsIs(byte)) {
            encoded += ch;
        } else if (byte == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0xF];
        }
    }
    return encoded;
}

std::string MailEscape(std::string_view text) {
    const std::string form = FormEncode(text);
    std::string escaped;
    escaped.reserve(form.size());
    for (const char ch : form) {
        // A plus sign in the input is already "%2B" here, so each "+" left stands for a space:
        // "A+B C" goes through "A%2BB+C" to "A%2BB%20C".
        if (ch == '+') {
            escaped += "%20";
        } else {
            escaped += ch;
        }
    }
    return escaped;
}

std::string StorePage(std::string_view identifier) {
    return "market://details?id=" + std::string(identifier);
}

std::string SupportEmail(std::string_view address, std::string_view productName) {
    // Escaping keeps an "&" in the product name from starting a new parameter.
    const std::string subject = MailEscape(std::string(productName) + " Feedback");
    const std::string body = MailEscape("Send us some feedback.");
    return "mailto:" + std::string(address) + "?subject=" + subject + "&body=" + body;
}

}  // namespace RateLinks
