#pragma once
// The addresses the rating panel opens: the app's store page and a pre-filled feedback e-mail.

#include <string>
#include <string_view>

namespace RateLinks {

// Form encoding (application/x-www-form-urlencoded) of UTF-8 text: letters, digits and "*-._" stay,
// a space becomes "+", every other byte becomes "%" and two upper-case hex digits.
[[nodiscard]] std::string FormEncode(std::string_view text);

// Form encoding with every "+" of the result turned into "%20", which mail apps read as a space.
[[nodiscard]] std::string MailEscape(std::string_view text);

// "market://details?id=" followed by the identifier.
[[nodiscard]] std::string StorePage(std::string_view identifier);

// "mailto:<address>?subject=<product name + " Feedback">&body=Send us some feedback.", with the
// subject and the body escaped by MailEscape.
[[nodiscard]] std::string SupportEmail(std::string_view address, std::string_view productName);

}  // namespace RateLinks
