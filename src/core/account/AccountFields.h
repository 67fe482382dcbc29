#pragma once

#include <QLatin1StringView>

// The names of the account table and its fields (cpan2: one account a
// receiving fax number). Statement texts spell them from here; everything
// else reads an account as a value (ClientAccount).
namespace AccountFields {

using Name = QLatin1StringView;

inline constexpr Name table{"cpan2"};
inline constexpr Name code{"ccode"};      // the account's number, unique
inline constexpr Name name{"ccname"};     // the recipient's name
inline constexpr Name faxNumber{"cofax"}; // the receiving fax number
inline constexpr Name password{"coman2"}; // four characters
inline constexpr Name email{"cemail"};
inline constexpr Name changedAt{"comantel"};    // "YYMMDD HH:MM" of the last save
inline constexpr Name receiveMethod{"concode"}; // ReceiveMethod, as one character
inline constexpr Name mobile{"crem"};           // the mobile number, encrypted, in hex
inline constexpr Name verificationCode{"copt"}; // the code last sent to the mobile number

} // namespace AccountFields
