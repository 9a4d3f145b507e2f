// Screen Form2 「自定义颜色」: the colour scheme of the practice boards. See docs/screens.md.
#pragma once
#include "platform/Forms.h"
#include "core/ColourScheme.h"
#include "store/RecordSet.h"

#include <array>

class ClickableLabel;
class QLabel;
class QPushButton;

// The colour scheme of the answering boards: five samples and the screen's own background, each
// chosen in the colour dialog. "保存" puts the colours into the run state and the settings row;
// "返回" goes back to the practice board and repaints it from the run state. The settings row of
// score.dat stays open from loading to closing.
class Form2 : public Form {
    Q_OBJECT
public:
    Form2();

    // False when score.dat or its settings row could not be opened at load; the screen must then
    // not be shown, and openError() tells why.
    bool settingsRowOpen() const { return settingsRow_.isOpen() && settingsRow_.hasCurrent(); }
    QString openError() const { return openError_; }

    // The colours the samples and the background show now.
    ColourScheme shownColours() const { return shown_; }

    // The samples, in the order of sampleLabels(): Label5, label1, Label2, Label3, Label4.
    static constexpr int kSampleCount = 5;
    void onSampleClicked(int sample);
    void onBackgroundClicked();
    void onDefaultClicked();   // 默认
    void onSaveClicked();      // 保存
    void onBackClicked();      // 返回

signals:
    // "返回": the screen is about to unload; the colours saved are in the run state.
    void finished();

public:
    ClickableLabel* Label5 = nullptr;   // 1、题目颜色
    ClickableLabel* label1 = nullptr;   // A、末选颜色
    ClickableLabel* Label2 = nullptr;   // B、答对颜色
    ClickableLabel* Label3 = nullptr;   // C、答错颜色
    ClickableLabel* Label4 = nullptr;   // D、选中颜色
    QLabel* Label6 = nullptr;           // 底色->
    QPushButton* Command1 = nullptr;    // 默认
    QPushButton* Command2 = nullptr;    // 保存
    QPushButton* Command3 = nullptr;    // 返回

protected:
    bool mayCloseByFrame() override { return false; }
    void onUnload() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void openSettingsRow();
    std::array<ClickableLabel*, kSampleCount> sampleLabels() const { return {Label5, label1, Label2, Label3, Label4}; }
    void showColours(const ColourScheme& colours);
    std::optional<quint32> askColour(quint32 initial);

    ColourScheme shown_;
    RecordSet settingsRow_;
    QString openError_;
    bool backgroundPressed_ = false;
};
