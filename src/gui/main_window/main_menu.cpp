/*
 * Holds the main menu as a table of entries and the routines that act on a built QMenuBar: finding
 * an action by name, applying the custom menu file, and applying short menus for the active
 * document window. Every routine that scans the bar goes through Walk, a depth-first visit in
 * display order that any step can stop. Custom-menu hiding is recorded as a dynamic property on
 * each QAction. ApplyShortMenus reads that mark, so an item the custom menu hid stays hidden
 * whichever window is active. ApplyCustomMenu sets visibility directly, which undoes any earlier
 * short-menu pass, so ApplyShortMenus has to run after it to hide those items again.
 */
#include "gui/main_window/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>

#include "gui/support/qt_text.h"
#include "platform/text/letter_case.h"
#include "shell/desktop/custom_menu.h"

namespace vorlant {
namespace {

using enum MenuCommand;

// Parents come before their items, and an entry's parent string is the name of a kSubmenu entry
// ("" for the bar). The kProcedures names (StatDescriptives to StatOther) are the submenu keys of
// the procedure table in procedure_menu.cpp. Delete Record has two entries with the same command:
// the second carries Alt+Backspace and is one of the StartsHidden items, so the key works while
// only the first is shown.
constexpr MenuEntry kMainMenu[] = {
    {"FileMenu", "", "&File", "", kSubmenu},
    {"FileDataMenu", "FileMenu", "&Data", "", kSubmenu},
    {"DataNew", "FileDataMenu", "&New...", "", kNotAvailable},
    {"DataOpen", "FileDataMenu", "&Open...", "", kDataOpen},
    {"DataReopen", "FileDataMenu", "&Reopen", "", kDataReopen},
    {"DataSaveCopy", "FileDataMenu", "Save a copy &as...", "", kNotAvailable},
    {"DataClose", "FileDataMenu", "&Close", "", kDataClose},
    {"DataImportSeparator", "FileDataMenu", "", "", kSeparator},
    {"DataImport", "FileDataMenu", "&Import...", "", kDataImport},
    {"DataImportQuery", "FileDataMenu", "Import from &Query...", "", kNotAvailable},
    {"DataExport", "FileDataMenu", "&Export...", "", kDataExport},
    {"DataAppendMenu", "FileDataMenu", "A&ppend", "", kSubmenu},
    {"AppendRecords", "DataAppendMenu", "&Records...", "", kAppendRecords},
    {"AppendVariables", "DataAppendMenu", "&Variables...", "", kAppendVariables},
    {"DataAggregate", "FileDataMenu", "A&ggregate...", "", kAggregate},
    {"DataPack", "FileDataMenu", "Pac&k file...", "", kPackFile},
    {"DataSeparator", "FileDataMenu", "", "", kSeparator},
    {"SessionBackupMenu", "FileDataMenu", "Session &backup", "", kSubmenu},
    {"SessionRevert", "SessionBackupMenu", "&Revert...", "", kSessionRevert},
    {"SessionUpdate", "SessionBackupMenu", "&Update", "Ctrl+U", kSessionUpdate},
    {"ArchivesMenu", "FileDataMenu", "&Archives", "", kSubmenu},
    {"ArchiveBackup", "ArchivesMenu", "&Backup...", "", kArchiveBackup},
    {"ArchiveRestore", "ArchivesMenu", "&Restore...", "", kArchiveRestore},
    {"DataSecurity", "FileDataMenu", "Sec&urity...", "", kNotAvailable},
    {"FileNotebookMenu", "FileMenu", "&Notebook", "", kSubmenu},
    {"NotebookNew", "FileNotebookMenu", "&New...", "", kWindowAction},
    {"NotebookOpen", "FileNotebookMenu", "&Open...", "", kWindowAction},
    {"NotebookReopen", "FileNotebookMenu", "&Reopen", "", kNotebookReopen},
    {"NotebookSave", "FileNotebookMenu", "&Save", "", kWindowAction},
    {"NotebookSaveAs", "FileNotebookMenu", "Save &As...", "", kWindowAction},
    {"FileChartMenu", "FileMenu", "&Chart", "", kSubmenu},
    {"ChartNew", "FileChartMenu", "&New...", "", kWindowAction},
    {"ChartOpen", "FileChartMenu", "&Open...", "", kWindowAction},
    {"ChartReopen", "FileChartMenu", "&Reopen", "", kChartReopen},
    {"ChartAppend", "FileChartMenu", "&Append from...", "", kWindowAction},
    {"ChartSave", "FileChartMenu", "&Save", "", kWindowAction},
    {"ChartSaveAs", "FileChartMenu", "Save &as...", "", kWindowAction},
    {"ChartExport", "FileChartMenu", "&Export...", "", kWindowAction},
    {"FileScriptMenu", "FileMenu", "&Script", "", kSubmenu},
    {"ScriptNew", "FileScriptMenu", "&New...", "", kScriptNew},
    {"ScriptOpen", "FileScriptMenu", "&Open...", "", kScriptOpen},
    {"ScriptReopen", "FileScriptMenu", "&Reopen", "", kScriptReopen},
    {"ScriptSave", "FileScriptMenu", "&Save", "", kScriptSave},
    {"ScriptSaveAs", "FileScriptMenu", "Save &As...", "", kScriptSaveAs},
    {"FileSeparator1", "FileMenu", "", "", kSeparator},
    {"FilePreferences", "FileMenu", "P&references...", "", kPreferences},
    {"FileSeparator2", "FileMenu", "", "", kSeparator},
    {"FilePrinterSetup", "FileMenu", "Printer &Setup...", "", kPrinterSetup},
    {"FilePrint", "FileMenu", "&Print...", "Ctrl+P", kPrint},
    {"FileSeparator3", "FileMenu", "", "", kSeparator},
    {"FileExit", "FileMenu", "E&xit", "", kExit},
    {"EditMenu", "", "&Edit", "", kSubmenu},
    {"EditCut", "EditMenu", "Cu&t", "Ctrl+X", kCut},
    {"EditCopy", "EditMenu", "&Copy", "Ctrl+C", kCopy},
    {"EditPaste", "EditMenu", "&Paste", "Ctrl+V", kPaste},
    {"EditDelete", "EditMenu", "&Delete", "Ctrl+D", kDelete},
    {"EditRound", "EditMenu", "R&ound...", "", kWindowAction},
    {"EditFontMenu", "EditMenu", "F&ont", "", kSubmenu},
    {"FontNormal", "EditFontMenu", "&Normal", "", kWindowAction},
    {"FontBold", "EditFontMenu", "&Bold", "", kWindowAction},
    {"FontItalic", "EditFontMenu", "&Italic", "", kWindowAction},
    {"FontUnderline", "EditFontMenu", "&Underline", "", kWindowAction},
    {"FontStrikeout", "EditFontMenu", "&Strikeout", "", kWindowAction},
    {"FontHighlight", "EditFontMenu", "&Highlight", "", kWindowAction},
    {"FontColor", "EditFontMenu", "&Color...", "", kWindowAction},
    {"EditSeparator1", "EditMenu", "", "", kSeparator},
    {"EditSelectAll", "EditMenu", "Select &All", "Ctrl+A", kSelectAll},
    {"EditSeparator2", "EditMenu", "", "", kSeparator},
    {"EditFind", "EditMenu", "&Find...", "Ctrl+F", kFind},
    {"EditFindAgain", "EditMenu", "Find &Again", "F3", kFindAgain},
    {"EditReplace", "EditMenu", "&Replace...", "Ctrl+R", kReplace},
    {"EditSeparator3", "EditMenu", "", "", kSeparator},
    {"EditTabsMenu", "EditMenu", "Ta&bs", "", kSubmenu},
    {"TabsNew", "EditTabsMenu", "&New...", "", kWindowAction},
    {"TabsEdit", "EditTabsMenu", "&Edit...", "", kWindowAction},
    {"TabsDelete", "EditTabsMenu", "&Delete", "", kWindowAction},
    {"EditPagesMenu", "EditMenu", "Pa&ges", "", kSubmenu},
    {"PagesNew", "EditPagesMenu", "&New...", "", kWindowAction},
    {"PagesDelete", "EditPagesMenu", "&Delete...", "", kWindowAction},
    {"DataMenu", "", "&Data", "", kSubmenu},
    {"DataDefineVariable", "DataMenu", "&Define Variable...", "F10", kNotAvailable},
    {"DataSets", "DataMenu", "Sets of &Variables...", "", kNotAvailable},
    {"DataVariablesSeparator", "DataMenu", "", "", kSeparator},
    {"DataAddVariables", "DataMenu", "&Add Variables...", "", kNotAvailable},
    {"DataDeleteVariables", "DataMenu", "D&elete Variables..", "", kNotAvailable},
    {"DataReorderVariables", "DataMenu", "Re&order Variables...", "", kNotAvailable},
    {"DataTransform", "DataMenu", "&Transform Variable", "", kSubmenu},
    {"TransformCompute", "DataTransform", "&Compute...", "", kCompute},
    {"TransformQuick", "DataTransform", "&Quick transform", "", kSubmenu},
    {"QuickRemoveMean", "TransformQuick", "Remove &mean", "", kRemoveMean},
    {"QuickStudentize", "TransformQuick", "&Studentize", "", kStudentize},
    {"QuickAddConstant", "TransformQuick", "&Add constant...", "", kAddConstant},
    {"QuickLn", "TransformQuick", "&Natural logarithm", "", kNaturalLog},
    {"QuickSqrt", "TransformQuick", "S&quare root", "", kSquareRoot},
    {"QuickInverse", "TransformQuick", "&Inverse", "", kInverse},
    {"QuickExp", "TransformQuick", "&Exponential", "", kExponential},
    {"QuickReverse", "TransformQuick", "&Reverse", "", kReverse},
    {"TransformRecode", "DataTransform", "&Recode...", "", kRecode},
    {"TransformRank", "DataTransform", "R&ank...", "", kRank},
    {"TransformDummy", "DataTransform", "&Dummy Recoding...", "", kDummy},
    {"TransformNumRecode", "DataTransform", "&Numeric Recoding...", "", kNumRecode},
    {"TransformComputeString", "DataTransform", "Compute &String...", "", kComputeString},
    {"DataVariableStatistics", "DataMenu", "Variable &Statistics", "F7", kNotAvailable},
    {"DataRecordsSeparator", "DataMenu", "", "", kSeparator},
    {"DataDeleteRecord", "DataMenu", "Delete &Record", "", kDeleteRecord},
    {"DataDeleteRecordKey", "DataMenu", "Delete Record", "Alt+Backspace", kDeleteRecord},
    {"DataFastDelete", "DataMenu", "Fast delete", "Shift+Alt+Backspace", kFastDelete},
    {"DataFindDuplicates", "DataMenu", "Find &duplicates...", "", kFindDuplicates},
    {"DataFilterRecords", "DataMenu", "&Filter Records...", "", kFilterRecords},
    {"DataSortRecords", "DataMenu", "S&ort Records...", "", kSortRecords},
    {"DataGoTo", "DataMenu", "&Go To...", "Ctrl+G", kWindowAction},
    {"StatisticsMenu", "", "&Statistics", "", kSubmenu},
    {"StatChooseXY", "StatisticsMenu", "&Choose X-Y...", "F4", kChooseXY},
    {"StatSeparator", "StatisticsMenu", "", "", kSeparator},
    {"StatDescriptives", "StatisticsMenu", "&Descriptives", "", kProcedures},
    {"StatTables", "StatisticsMenu", "&Tables", "", kProcedures},
    {"StatComparison", "StatisticsMenu", "C&omparison", "", kProcedures},
    {"StatRegression", "StatisticsMenu", "&Regression", "", kProcedures},
    {"StatTimeSeries", "StatisticsMenu", "Time-&Series", "", kProcedures},
    {"StatScales", "StatisticsMenu", "Scales T&esting", "", kProcedures},
    {"StatNonparametrics", "StatisticsMenu", "&Nonparametrics", "", kProcedures},
    {"StatMultipleResponses", "StatisticsMenu", "&Multiple Responses", "", kProcedures},
    {"StatBootstrap", "StatisticsMenu", "&Bootstrap", "", kProcedures},
    {"StatOther", "StatisticsMenu", "O&ther", "", kProcedures},
    {"ChartMenu", "", "C&hart", "", kSubmenu},
    {"ChartTitles", "ChartMenu", "&Titles...", "", kWindowAction},
    {"ChartAxis", "ChartMenu", "&Axis...", "", kWindowAction},
    {"ChartLegend", "ChartMenu", "&Legend && Labels...", "", kWindowAction},
    {"Chart3DView", "ChartMenu", "&3D View...", "", kWindowAction},
    {"ChartSpecific", "ChartMenu", "&Specific options...", "", kWindowAction},
    {"ChartGlobal", "ChartMenu", "&Global options...", "", kWindowAction},
    {"ChartZoomIn", "ChartMenu", "Zoom &in", "", kWindowAction},
    {"ChartZoomReset", "ChartMenu", "Zoom &Reset", "", kWindowAction},
    {"ScriptMenu", "", "S&cript", "", kSubmenu},
    {"ScriptRecord", "ScriptMenu", "Re&cord", "Ctrl+F10", kRecord},
    {"ScriptRun", "ScriptMenu", "&Run", "", kRun},
    {"ScriptRunSelection", "ScriptMenu", "&Run &Selection", "", kRunSelection},
    {"ScriptRunFromLine", "ScriptMenu", "Run from Current &Line", "", kRunFromLine},
    {"WindowsMenu", "", "&Windows", "", kSubmenu},
    {"WindowsTile", "WindowsMenu", "&Tile", "", kTile},
    {"WindowsCascade", "WindowsMenu", "&Cascade", "", kCascade},
    {"WindowsList", "WindowsMenu", "", "", kWindowList},
    {"HelpMenu", "", "&Help", "", kSubmenu},
    {"HelpAbout", "HelpMenu", "&About...", "", kAbout},
};

// ApplyCustomMenu stops its walk on this name, so neither this item nor anything the walk would
// reach after it is ever hidden or shown by the custom menu file.
constexpr std::string_view kLastCustomItem = "HelpAbout";
// Dynamic Qt property set on actions. A true value means the custom menu hid the item; an action
// without the property reads as false through QVariant::toBool.
const char* const kMarkProperty = "vorlantCustomHidden";

// Which menus and items short menus tie to a document window. The data window's items
// and the Chart menu take these names when they arrive.
struct ShortMenuRule {
    // Looked up with FindMenuAction, so letter case is ignored.
    std::string_view name;
    // The document window that must be active for the item to show while short menus are on.
    DocumentWindow window;
};
// Rules whose name is not found on the bar are skipped. The two separators are listed so that the
// Data menu's divider lines hide together with the items they separate.
constexpr ShortMenuRule kShortMenuRules[] = {
    {"ScriptMenu", DocumentWindow::kScript},
    {"ChartMenu", DocumentWindow::kCharts},
    {"DataDefineVariable", DocumentWindow::kData},
    {"DataAddVariables", DocumentWindow::kData},
    {"DataDeleteVariables", DocumentWindow::kData},
    {"DataTransform", DocumentWindow::kData},
    {"DataDeleteRecord", DocumentWindow::kData},
    {"DataSortRecords", DocumentWindow::kData},
    {"DataVariablesSeparator", DocumentWindow::kData},
    {"DataRecordsSeparator", DocumentWindow::kData},
};

// Visits the bar's actions depth first, in display order, until `visit` says stop.
bool Walk(const QList<QAction*>& actions, const std::function<bool(QAction&)>& visit) {
    // A submenu's own action is visited before its children, so a visitor sees the menu title
    // first.
    for (QAction* action : actions) {
        // Returning false at any depth ends the whole walk, not just the current menu, because the
        // false is passed up through each recursive call.
        if (!visit(*action)) return false;
        if (QMenu* menu = action->menu(); menu != nullptr) {
            if (!Walk(menu->actions(), visit)) return false;
        }
    }
    // True means every action was visited without a stop.
    return true;
}

}  // namespace

// The span refers to the static constexpr array, so it stays valid for the whole run.
std::span<const MenuEntry> MainMenuEntries() {
    return kMainMenu;
}

QString NotAvailableHint(std::string_view caption) {
    // Every '&' is removed, not only the accelerator's.
    QString hint = ToQString(caption).remove(u'&');
    while (hint.endsWith(u'.')) hint.chop(1);
    return hint + QStringLiteral(" (not available yet)");
}

// The first match in display order wins. The walk is halted as soon as it is found, so later
// actions with an equal name are never reached.
QAction* FindMenuAction(const QMenuBar& bar, std::string_view name) {
    QAction* found = nullptr;
    Walk(bar.actions(), [&](QAction& action) {
        // The comparison ignores case, so "datamenu" finds the DataMenu action.
        if (EqualsIgnoringCase(ToStdString(action.objectName()), name)) {
            found = &action;
            return false;
        }
        return true;
    });
    // Stays nullptr when the walk finishes without a match.
    return found;
}

// These names are compared exactly, with case, unlike FindMenuAction.
bool StartsHidden(std::string_view name) {
    return name == "DataDeleteRecordKey" || name == "DataFastDelete" ||
           name == "DataFindDuplicates";
}

void HideUntilCustomised(QAction& action) {
    // Setting the mark as well as hiding keeps ApplyShortMenus from showing the item. Only
    // ApplyCustomMenu clears the mark, and only for an item the file gives a value.
    action.setProperty(kMarkProperty, true);
    action.setVisible(false);
}

bool MarkedByCustomMenu(const QAction& action) {
    // Actions never marked have no property and read as false.
    return action.property(kMarkProperty).toBool();
}

void ApplyCustomMenu(QMenuBar& bar, const CustomMenu& custom_menu, bool custom) {
    Walk(bar.actions(), [&](QAction& action) {
        std::string name = ToStdString(action.objectName());
        // The stop is checked before the empty-name and value tests, so the walk ends here even
        // for this item.
        if (name == kLastCustomItem) return false;
        std::optional<bool> shown = custom_menu.Shown(name);
        // Items with no object name, or with no value in the custom menu, are left exactly as they
        // were, mark and visibility both.
        if (name.empty() || !shown) return true;
        // Example: with custom on, an item set to False is marked and hidden, and one set to True
        // is unmarked and shown. With custom off, every item that has a value is unmarked and
        // shown, including the StartsHidden ones.
        bool hide = custom && !*shown;
        action.setProperty(kMarkProperty, hide);
        // Visibility is set directly here, which can show an item a short-menu pass had hidden.
        action.setVisible(!hide);
        return true;
    });
}

void ApplyShortMenus(QMenuBar& bar, bool short_menus, std::optional<DocumentWindow> active) {
    for (const ShortMenuRule& rule : kShortMenuRules) {
        // Each rule runs a full lookup through FindMenuAction.
        QAction* action = FindMenuAction(bar, rule.name);
        // Rules for items not on the bar are skipped.
        if (action == nullptr) continue;
        // A nullopt active window never equals a rule's window. With short menus on and no
        // document window active, every listed item hides. Example: with short menus on and the
        // script editor active, ScriptMenu shows while ChartMenu and the listed Data items hide.
        bool shown = !short_menus || active == rule.window;
        // A marked item stays hidden even when its window is active. Items not in the rule table
        // are not touched here.
        action->setVisible(shown && !MarkedByCustomMenu(*action));
    }
}

}  // namespace vorlant
