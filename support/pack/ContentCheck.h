#pragma once
// The content check: the JSON source tables of a content folder (content/config/) against each other
// and against what the code takes from them. It finds what the loader lets through and the tests'
// own fixtures cannot show:
// - an id one table names in another (items, heroes, packages, products, cards, pools, skills, skins)
//   that names no row;
// - a row the code names by a fixed id, flag or type (game/common/ContentIds.h) that is missing or of
//   another kind, and a table the code takes by position that holds other rows or another order;
// - two paid bags on one package, and a paid bag whose package lists the bag's items a second time;
// - an intensify level below a quality's cap without its EquipPromoteCost row;
// - a CodeI18N text the code reads that the table lacks or leaves empty;
// - what the features need to be played: a head portrait that is a hero's item, card pools that
//   draw their box's kind with the guaranteed and red qualities in reach, a privilege ladder that
//   reaches the thousand-draw level, no pool reward that draws one piece of a currency, and each
//   out-of-battle skill carried by the hero it is listed for;
// - an enemy without a hit flash, or whose template (templates/ beside the tables) lacks the
//   skeleton the flash tints.
// Each violation names the table, the row and the column.
#include <filesystem>
#include <string>
#include <vector>

namespace ContentCheck {

struct Violation {
    std::string table;  // the table file's stem ("celebrationgift")
    std::string row;    // the row's key ("Id 2"), or empty for a one-row table or the table as a whole
    std::string column; // the field's path in the row ("CelebrationGiftBag[1].PackageId")
    std::string what;
};

// "table, row R, column C: what".
std::string Describe(const Violation& v);

// Every violation of the folder's tables, in a stable order; empty when the content holds. The
// templates are read from the content folder's templates/ beside `configDir`. A folder without the
// tables or with a table or template that is no JSON raises std::runtime_error.
std::vector<Violation> Check(const std::filesystem::path& configDir);

} // namespace ContentCheck
