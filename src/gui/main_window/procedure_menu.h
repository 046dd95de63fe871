#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace vorlant {

// Where each procedure's dispatcher sits in the Statistics menu and what the item reads.
// Only the items whose dispatcher the procedure table holds are shown, so each procedure
// appears in the menu with its table row.
struct ProcedureMenuItem {
    std::string_view submenu;  // the name of a Statistics submenu entry ("StatDescriptives")
    std::string_view caption;
    std::string_view dispatcher;
};

std::span<const ProcedureMenuItem> ProcedureMenuItems();

// The items of one submenu whose procedures exist, in menu order.
std::vector<ProcedureMenuItem> AvailableProcedureItems(std::string_view submenu);

}  // namespace vorlant
