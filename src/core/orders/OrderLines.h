#pragma once

#include <QString>
#include <optional>
#include <vector>

class Query;
class ResultSet;

// The lines of one order (one order number on one fax number), as the detail
// view, the printed sheet and the workbook read them: one statement for all
// three, the lines of each shop group together, in the order readers expect.
namespace OrderLines {

// The shop whose lines keep their remarks as stored, "**" marks included.
const QString &specialShopCode(); // "00618"

// One shop group of an order: the ordering shop and the recipient.
struct Group {
    QString jkcode;
    QString jkfcode;
};

// Replaces the query's statement (without opening it): every line of the
// order, or only those of one group. The rows come in the order of
// `arrange`. Database errors propagate when it is opened.
void build(Query &lines, const QString &jpno, const QString &jktel, const std::optional<Group> &group = {});

// The order of the lines: groups by shop code, then recipient code (compared
// exactly, character by character); within a group by remarks without "**",
// then publisher/author, then title, or for shop "00618" by remarks as
// stored, then title; texts compared as Korean readers expect. Lines equal
// in all of these keep the order they were entered in.
std::vector<int> arrange(const ResultSet &rows);

// How many shop groups the lines of an open line query belong to.
int groupCount(const Query &lines);

} // namespace OrderLines
