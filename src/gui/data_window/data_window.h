#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/variable_sets.h"
#include "core/dictionary/view_state.h"
#include "core/settings/preferences.h"
#include "gui/data_window/data_search.h"
#include "gui/support/document_view.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QTabBar;
class QToolButton;

namespace vorlant {

class DataFile;
class DataGridModel;
class RecordOrder;
class Table;
class UserInterface;
class DataGridView;

// What the data window works on, handed in by the main window from the Session.
struct DataWindowParts {
    DataFile& data_file;
    const Preferences& preferences;
    UserInterface& ui;
    // Where a finished action's command line goes for recording; empty when nothing
    // records.
    std::function<void(std::string_view line)> record;
    // File > Data > New and Open, which the main window carries out.
    std::function<void()> new_data_file;
    std::function<void()> open_data_file;
};

// `TDataForm`, the data window's grid part: the cases of the open data file in a grid
// (all variables, or a set's), the tool strip with the variable-definition button and
// the description, filter and record-number panels, and the tabs of the sets. It adds
// to a plain grid the entry keys, the cell clipboard, blanking cells, the value-label
// menu, sorting by a double-click on a title, the data search, going to a variable and
// printing.
class TDataForm : public QWidget, public DocumentView {
    Q_OBJECT

public:
    explicit TDataForm(DataWindowParts parts, QWidget* parent = nullptr);
    ~TDataForm() override;

    // ---- DocumentView
    DocumentHints Hints() const override;
    void NewDocument() override;
    void OpenDocument() override;
    // Every cell is posted as it is typed: nothing is left to save.
    void SaveDocument() override {}
    bool CanSaveOrPrint() const override;
    // `PrintClick`: prints the visible grid and records "PRINT DATA;".
    void PrintDocument(QPrinter& printer) override;
    bool CanEdit(EditCommand command) const override;
    void Edit(EditCommand command) override;
    bool CloseDocument() override { return true; }

    DataGridView* Grid() const { return grid_; }
    DataGridModel* Model() const { return model_; }
    QTabBar* SetTabs() const { return tabs_; }
    // Data > Go To... (Ctrl+G).
    QAction* GoToAction() const { return go_to_; }

    // Shows the data file as it now stands: after it was opened, closed or
    // restructured, after its filter, sort, labels or sets changed, or after a
    // transformation wrote into it. The current case and variable stay where they can.
    void Reload();
    // Lets go of the data file before it closes (or is closed and reopened), so the grid
    // never reads a closed table; the next Refresh shows the file as it then stands.
    void ReleaseFile();
    // Reload when the file, its fields, its cases, its view or its sets changed; else
    // only a redraw (cells are read as they are drawn) and the panels. Cheap, so the
    // main window may call it after every command.
    void Refresh();

    // ---- The panels
    QString DescriptionText() const;
    QString FilterText() const;
    // `UpdateRecNo`.
    QString RecordNumberText() const;

    // ---- Cells
    // The cell clipboard (the window's own, not the system's).
    const std::string& CellClipboard() const { return cell_clipboard_; }
    void CutCell();
    void CopyCell();
    void PasteCell();
    void DeleteCell();
    // `PutBlank` in the current case.
    bool PutBlank(int field);
    // The right-click menu of the current cell: Cut, Copy, Paste, Delete and the
    // variable's value labels.
    void FillCellMenu(QMenu& menu);
    // A value-label entry chosen: its value (the text up to the first blank) is stored.
    bool StoreLabelValue(std::string_view entry);

    // Data > Delete Record: the current case is marked deleted (it stays in the file
    // until Pack), when the file's rights allow deleting records and modifying data and,
    // with ConfirmDelCase, after "Are you sure you want to delete the current record?".
    // Fast delete (`fast`) asks nothing and goes on to the preceding case.
    bool DeleteCurrentRecord(bool fast = false);

    // ---- Sets, sorting, search and go to
    // 0 for "All", then one tab per set.
    int CurrentSetTab() const;
    void ChooseSetTab(int index);
    // `SortOnField` for a grid column; -1 for record order. A double-click while a sort
    // runs, or on a memo column, only beeps (false).
    bool SortOnField(int column);
    // `SearchText`: Find (`again` false) with `search`, or Find Again with the last
    // search. Without a hit the cell stays and "Search string not found" is shown.
    bool SearchText(const DataSearch& search, bool again);
    bool GoToVariable(std::string_view name);
    // The field position of the selected column; -1 without one.
    int CurrentField() const;

    // The grid's font: the DataGridFont preference.
    QFont GridFont() const;

signals:
    void CaptionChanged(const QString& caption);
    // Cut or Copy happened, or the current cell moved: the Edit items follow.
    void CommandsChanged();
    // The filter panel was clicked (after an edit in progress was posted).
    void FilterRequested();
    // "Variable definition" for the variable at this field position.
    void VariableDefinitionRequested(int field);
    // The set tabs' "Create or edit sets...".
    void SetsEditRequested();
    // Another set tab was chosen (0: "All").
    void SetTabChanged(int index);

private:
    // What a Reload depends on.
    struct Shape {
        const Table* table = nullptr;
        std::filesystem::path path;
        std::vector<std::string> fields;
        std::uint32_t records = 0;
        std::uint32_t physical_records = 0;
        const RecordOrder* order = nullptr;
        ViewState view;
        VariableSets sets;
        bool operator==(const Shape&) const = default;
    };
    Shape CurrentShape() const;

    void BuildLayout();
    void RebuildTabs();
    void SizeColumns();
    void ColumnEntered();
    void UpdatePanels();
    void UpdateCaption();
    void EnterAfterEdit();
    void EnterWithoutEditor();
    void AskSearch();
    void AskGoToVariable();
    void ShowCellMenu(const QPoint& point);
    std::vector<int> ColumnWidths() const;
    int CurrentRow() const;
    int CurrentColumn() const;
    void GoToCell(int row, int column);

    DataWindowParts parts_;
    QToolButton* definition_button_ = nullptr;
    QLabel* description_ = nullptr;
    QToolButton* filter_ = nullptr;
    QLabel* record_number_ = nullptr;
    DataGridModel* model_ = nullptr;
    DataGridView* grid_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QAction* go_to_ = nullptr;

    std::string cell_clipboard_;
    DataSearch last_search_;
    bool searched_ = false;
    QStringList search_history_;
    bool sort_running_ = false;
    Shape shown_shape_;
    bool released_ = false;  // the grid let go of the file; the next Refresh reloads
};

}  // namespace vorlant
