#pragma once

#include <QString>
#include <optional>
#include <span>
#include <string_view>

#include "core/ui/user_interface.h"

class QAction;
class QMenuBar;

namespace vorlant {

class CustomMenu;

// The commands of the main menu and tool bar that exist so far; later windows add
// theirs. kSubmenu entries hold the entries that name them as parent.
enum class MenuCommand {
    kSubmenu,
    kSeparator,
    kDataOpen,
    kDataReopen,  // a submenu filled from the data file history
    kDataClose,
    kDataImport,
    kDataExport,
    kSessionRevert,
    kSessionUpdate,
    kArchiveBackup,
    kArchiveRestore,
    kScriptNew,
    kScriptOpen,
    kScriptReopen,  // a submenu filled from the script history
    kScriptSave,
    kScriptSaveAs,
    kPreferences,
    kPrinterSetup,
    kPrint,
    kExit,
    kCut,
    kCopy,
    kPaste,
    kDelete,
    kSelectAll,
    kFind,
    kFindAgain,
    kReplace,
    kChooseXY,
    kProcedures,  // a Statistics submenu filled from the procedure table
    kRecord,
    kRun,
    kRunSelection,
    kRunFromLine,
    kTile,
    kCascade,
    kWindowList,  // the document windows, after a separator
    kAbout,
    kNotebookReopen,  // a submenu filled from the notebook history
    kChartReopen,     // a submenu filled from the chart history
    kWindowAction,    // an item a document window carries out with an action of its own
    kCompute,
    kComputeString,
    kRecode,
    kRank,
    kDummy,
    kNumRecode,
    kRemoveMean,  // the quick transforms, in QuickTransform's order
    kStudentize,
    kAddConstant,
    kNaturalLog,
    kSquareRoot,
    kInverse,
    kExponential,
    kReverse,
    kDeleteRecord,
    kFastDelete,
    kPackFile,
    kAppendRecords,
    kAppendVariables,
    kAggregate,
    kFindDuplicates,
    kFilterRecords,
    kSortRecords,
    kNotAvailable,  // an item still to be built: shown disabled, its hint says so
};

// One item of the main menu. The name is the item's key in the custom menu file.
struct MenuEntry {
    std::string_view name;
    std::string_view parent;  // "" for the menu bar
    std::string_view caption;
    std::string_view shortcut;
    MenuCommand command;
};

// The main menu in display order, parents before their items.
std::span<const MenuEntry> MainMenuEntries();

// The status-bar hint of an item still to be built: its caption without the accelerator
// and dots, and " (not available yet)".
QString NotAvailableHint(std::string_view caption);

// Custom menu (`RefreshCustomMenu`): of the menu's items that come before Help > About
// and have a value in MENU.DEF, with the custom preference those set to False are hidden
// and marked, and every other one unmarked and shown. Items without a value keep their
// state.
void ApplyCustomMenu(QMenuBar& bar, const CustomMenu& custom_menu, bool custom);

// Short menus (`HideMenus`): with the preference, the Script menu shows only while the
// script editor is active (the Chart menu and the data window's items follow the same
// table as those windows arrive); without it they show. A marked item never shows.
void ApplyShortMenus(QMenuBar& bar, bool short_menus, std::optional<DocumentWindow> active);

// The action of a menu entry by name (letter case ignored); nullptr when absent.
QAction* FindMenuAction(const QMenuBar& bar, std::string_view name);

// An item that starts hidden, as the custom menu hides one, until the custom menu file
// gives it a value.
void HideUntilCustomised(QAction& action);

// Items that start hidden and are shown only through the custom menu file: Find
// duplicates, and the keys Alt+Backspace (Delete Record) and Shift+Alt+Backspace (Fast
// delete), whose shortcuts work while their items are hidden.
bool StartsHidden(std::string_view name);

// Whether the custom menu hides the action.
bool MarkedByCustomMenu(const QAction& action);

}  // namespace vorlant
