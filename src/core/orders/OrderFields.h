#pragma once

#include <QLatin1StringView>

// The names of the order tables' fields (jufax, the order lines; jumchul,
// the shops), and of the totals the statements compute. Statement texts
// spell them; everything else reads rows as values or names a field here.
namespace OrderFields {

using Name = QLatin1StringView;

// jufax: one order line.
inline constexpr Name date{"jdate"};         // the day it came in, "yyyy.MM.dd"
inline constexpr Name time{"jtime"};         // its time, "hh:mm"
inline constexpr Name lineNumber{"jno"};     // order of entry
inline constexpr Name sentDate{"jsenddate"}; // the day it was sent on
inline constexpr Name sentTime{"jsendtime"};
inline constexpr Name shopCode{"jkcode"};       // the ordering shop
inline constexpr Name recipientCode{"jkfcode"}; // the shop's recipient
inline constexpr Name recipientName{"jkfname"};
inline constexpr Name faxNumber{"jktel"}; // the receiving fax number
inline constexpr Name orderNumber{"jpno"};
inline constexpr Name state{"jend"}; // the state code (ReceiptState)
inline constexpr Name stateMessage{"jendmsg"};
inline constexpr Name message{"jkddname"}; // the message to the receiver
inline constexpr Name checked{"jcheck"};
inline constexpr Name barcode{"jisbn"};
inline constexpr Name title{"jdname"};
inline constexpr Name quantity{"jqnty"};
inline constexpr Name publisher{"jcname"}; // publisher/author
inline constexpr Name listPrice{"jsucost"};
inline constexpr Name remarks{"jbigo"};

// jumchul: the shop.
inline constexpr Name shopName{"mname"};
inline constexpr Name shopAddress{"maddr"};
inline constexpr Name shopTel{"motel"};
inline constexpr Name shopFax{"mofax"};

// Computed by the statements.
inline constexpr Name totalQuantity{"qnty"};  // FORMAT(SUM(jqnty), 0): "1,234"
inline constexpr Name plainRemarks{"jbigo2"}; // the remarks without "**"
inline constexpr Name stateLabel{"result"};   // the state's label, in the command line's listing

} // namespace OrderFields
