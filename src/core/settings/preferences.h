#pragma once

#include <string>

#include "core/options/option_form.h"
#include "core/settings/ini_mem.h"
#include "platform/ini/font.h"

namespace vorlant {

enum class MenuStyle { kFull, kCustom };
// Where plain-text printing of the notebook starts a new sheet.
enum class SheetBreaks { kOneAnalysis, kSmart, kEconomy };
enum class NotebookPrintMode { kPlainText, kRichText };
enum class DataFileAccess { kExclusive, kShared };
// Proportional: the data grid's scroll bar follows the record position exactly (slower).
enum class GridScrolling { kThreeStates, kProportional };

// The fonts of the data grid and the notebook editor until the user picks others.
inline const Font kDefaultDataGridFont{.name = "Arial", .size = 9};
inline const Font kDefaultEditorFont{.name = "Courier New", .size = 10};

// The preferences dialog, section "PREFERENCES", with every control the program reads.
OptionForm MakePreferencesForm();

// The user's preferences as the rest of the program reads them: the preferences form
// and the two fonts, with a typed accessor for each key.
class Preferences {
public:
    Preferences();

    // The form the desktop shows; changes take effect when saved and applied.
    OptionForm& Form() { return form_; }
    const OptionForm& Form() const { return form_; }

    // Reads the form's state and the fonts "DataGridFont" and "EditorFont" from section
    // "PREFERENCES"; the three folders are then normalised (trimmed, no trailing "/").
    void Load(const TIniMem& store);
    // Writes them all in one replacement of the file.
    IoResult Save(TIniMem& store) const;

    bool BeepOnError() const { return form_.Checked("BeepOnError"); }
    bool ShortMenu() const { return form_.Checked("ShortMenu"); }
    bool ShowStatusBar() const { return form_.Checked("ShowStatusBar"); }
    bool ShowToolbar() const { return form_.Checked("ShowToolbar"); }
    bool ShowHints() const { return form_.Checked("ShowHints"); }
    bool PopUpGraph() const { return form_.Checked("PopUpGraph"); }
    bool SaveDesktop() const { return form_.Checked("SaveDesktop"); }
    bool ScrollBars() const { return form_.Checked("ScrollBars"); }
    bool PopUpStat() const { return form_.Checked("PopUpStat"); }
    bool AutoRecord() const { return form_.Checked("AutoRecord"); }
    MenuStyle Menu() const;
    const std::string& DataDirectory() const { return form_.Text("DataDirectory"); }
    const std::string& ListingDirectory() const { return form_.Text("ListingDirectory"); }
    const std::string& ScriptDirectory() const { return form_.Text("ScriptDirectory"); }
    bool SessionBackup() const { return form_.Checked("SessionBackup"); }
    int CompressionFactor() const { return form_.Number("CompressionFactor"); }
    const std::string& HeaderLeft() const { return form_.Text("HeaderLeft"); }
    const std::string& HeaderCenter() const { return form_.Text("HeaderCenter"); }
    const std::string& HeaderRight() const { return form_.Text("HeaderRight"); }
    SheetBreaks PrintMode() const;
    int LeftMargin() const { return form_.Number("LeftMargin"); }
    // The width of listing lines: rules and column layouts, and the notebook print width.
    int Largeur() const { return form_.Number("Largeur"); }
    int NotebookFontSize() const { return form_.Number("NotebookFontSize"); }
    int ChartsPerPage() const;
    NotebookPrintMode PMode() const;
    int DefaultWidthx() const { return form_.Number("DefaultWidthx"); }
    int DefaultDecimal() const { return form_.Number("DefaultDecimal"); }
    bool MakeBackup() const { return form_.Checked("MakeBackup"); }
    bool SetReadOnly() const { return form_.Checked("SetReadOnly"); }
    bool ConfirmDelCase() const { return form_.Checked("ConfirmDelCase"); }
    bool ConfirmDelVar() const { return form_.Checked("ConfirmDelVar"); }
    bool ConfirmTransformation() const { return form_.Checked("ConfirmTransformation"); }
    bool ConfirmNewVar() const { return form_.Checked("ConfirmNewVar"); }
    int MinCellWidth() const { return form_.Number("MinCellWidth"); }
    DataFileAccess FileAccess() const;
    GridScrolling ScrollBar() const;

    // The script command SET with DECIMAL changes the default decimals (held to 0-16).
    void SetDefaultDecimal(int decimals) { form_.SetNumber("DefaultDecimal", decimals); }

    const Font& DataGridFont() const { return data_grid_font_; }
    void SetDataGridFont(Font font) { data_grid_font_ = std::move(font); }
    const Font& EditorFont() const { return editor_font_; }
    void SetEditorFont(Font font) { editor_font_ = std::move(font); }

private:
    OptionForm form_;
    Font data_grid_font_ = kDefaultDataGridFont;
    Font editor_font_ = kDefaultEditorFont;
};

}  // namespace vorlant
