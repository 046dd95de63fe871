#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ui/io_error.h"
#include "platform/ini/ini_document.h"

namespace vorlant {

class TIniMem;

// The custom menu file "MENU.DEF" in the settings folder: section "CUSTOMMENU", one key
// per main-menu item (the item's name) with True (shown) or False (hidden).
class CustomMenu {
public:
    // Reads the file when it exists in the store's folder; the store is pointed at it
    // only for the reading and back at its own file afterwards.
    static CustomMenu Read(TIniMem& store);
    // Writes the menu editor's check marks, one key per item, through the same switch.
    static IoResult Write(TIniMem& store, const std::vector<std::pair<std::string, bool>>& items);

    bool Exists() const { return exists_; }
    // The item's value; nullopt for an item whose key is missing or empty.
    std::optional<bool> Shown(std::string_view item) const;

private:
    bool exists_ = false;
    IniDocument document_;
};

}  // namespace vorlant
