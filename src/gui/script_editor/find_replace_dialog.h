#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorlant {

// What Find, Find next, Replace and Replace all look for.
struct SearchRequest {
    QString text;
    QString replacement;
    bool match_case = false;
    bool whole_word = false;
};

// The script editor's Find and Replace dialog (the replace row is shown for Replace
// only). It asks; the editor searches.
class FindReplaceDialog : public QDialog {
    Q_OBJECT

public:
    explicit FindReplaceDialog(QWidget* parent = nullptr);

    // Shows the dialog for finding, or for replacing, with `text` to look for.
    void Open(bool replace, const QString& text);
    SearchRequest Request() const;

    QLineEdit* FindEdit() const { return find_; }
    QLineEdit* ReplaceEdit() const { return replace_; }

signals:
    void FindNextRequested();
    void ReplaceRequested();
    void ReplaceAllRequested();

private:
    QLineEdit* find_ = nullptr;
    QLineEdit* replace_ = nullptr;
    QLabel* replace_label_ = nullptr;
    QCheckBox* match_case_ = nullptr;
    QCheckBox* whole_word_ = nullptr;
    QPushButton* replace_button_ = nullptr;
    QPushButton* replace_all_button_ = nullptr;
};

}  // namespace vorlant
