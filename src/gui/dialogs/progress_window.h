#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;

namespace vorlant {

// The progress window ("Execute") of analyses and long passes: "Number of cases:" with
// the count, the analysis counter ("2 of 6") and the button " Cancel ". While it shows,
// the rest of the program takes no input and the busy cursor is on. Cancel, or Escape,
// hides it, restores the cursor and leaves a request to stop that the run collects.
class ProgressWindow : public QDialog {
    Q_OBJECT

public:
    explicit ProgressWindow(QWidget* parent = nullptr);
    ~ProgressWindow() override;

    void Start();
    void Stop();
    void SetCount(std::int64_t count);
    void SetCounter(const QString& text);

    // Whether Cancel was asked for since the last call.
    bool TakeCancel();

    QPushButton* CancelButton() const { return cancel_; }
    QLabel* CountLabel() const { return count_; }
    QLabel* CounterLabel() const { return counter_; }

protected:
    void reject() override;  // Escape and the window's close button

private:
    void Cancel();

    QLabel* count_ = nullptr;
    QLabel* counter_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool cancelled_ = false;
    bool busy_cursor_ = false;
};

}  // namespace vorlant
