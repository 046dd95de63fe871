#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "output/notebook/search.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace vorlant {

// The small dialogs of the notebook window. Each starts from the values it is given and
// hands back what the user chose; the window carries it out.

// "Tabs edition": a tab's label and the page it starts after (New Tab and Edit Tab).
class TabEditDialog : public QDialog {
    Q_OBJECT

public:
    TabEditDialog(const QString& label, int after_page, int page_count, QWidget* parent = nullptr);
    QString Label() const;
    int AfterPage() const;

private:
    QLineEdit* label_;
    QSpinBox* after_page_;
};

// "Insert page": before or after the current page.
class InsertPageDialog : public QDialog {
    Q_OBJECT

public:
    explicit InsertPageDialog(QWidget* parent = nullptr);
    bool Before() const;

private:
    QRadioButton* before_;
};

// "Page deletion": a range of pages.
class PageDeletionDialog : public QDialog {
    Q_OBJECT

public:
    PageDeletionDialog(int current, int page_count, QWidget* parent = nullptr);
    int First() const;
    int Last() const;

private:
    QSpinBox* first_;
    QSpinBox* last_;
};

// `TRoundDlg` "Rounding": the decimals and the scope (the selection is offered only when
// there is one).
class TRoundDlg : public QDialog {
    Q_OBJECT

public:
    TRoundDlg(int decimals, bool has_selection, QWidget* parent = nullptr);
    int Decimals() const;
    bool SelectedText() const;

private:
    QSpinBox* decimals_;
    QRadioButton* selected_;
};

// What the search dialog asks.
struct NotebookSearch {
    QString text;
    SearchOptions options;
    bool all_pages = true;
    bool from_start = false;
};

// `TSearchTDlg`: the text (with its history), case and whole word, this page or all
// pages, from the start or from the caret.
class TSearchTDlg : public QDialog {
    Q_OBJECT

public:
    TSearchTDlg(const NotebookSearch& search, const QStringList& history,
                QWidget* parent = nullptr);
    NotebookSearch Search() const;

private:
    QComboBox* text_;
    QCheckBox* case_sensitive_;
    QCheckBox* whole_word_;
    QRadioButton* all_pages_;
    QRadioButton* from_start_;
};

// What the replace dialog asks.
struct NotebookReplace {
    QString text;
    QString replacement;
    SearchOptions options;
    bool whole_notebook = true;
    bool confirm = true;
};

// `TReplaceTDlg` "Replace Text".
class TReplaceTDlg : public QDialog {
    Q_OBJECT

public:
    TReplaceTDlg(const NotebookReplace& replace, const QStringList& history,
                 QWidget* parent = nullptr);
    NotebookReplace Replace() const;

private:
    QComboBox* text_;
    QLineEdit* replacement_;
    QCheckBox* case_sensitive_;
    QCheckBox* whole_word_;
    QRadioButton* notebook_;
    QCheckBox* confirm_;
};

// Puts `text` at the top of a search history of at most ten entries.
void AddToHistory(QStringList& history, const QString& text);

}  // namespace vorlant
