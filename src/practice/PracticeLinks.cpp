#include "practice/PracticeLinks.h"

#include "platform/Forms.h"
#include "core/RunState.h"
#include "editor/FormUp.h"
#include "platform/Platform.h"
#include "practice/Formlxdt.h"
#include "practice/Formlxty.h"
#include "practice/PracticeBoard.h"
#include "settings/Form2.h"

namespace {
const QString kUnsupported = QStringLiteral("您的操作系统暂不支持此功能，请与开发者联系！");
}

bool openQuestionEditorFor(PracticeBoard& board)
{
    Q_UNUSED(board);
    const RunState& state = runState();
    // The editor works on the current record of the set; without one there is nothing to edit.
    if (!state.CurrentSet || !state.CurrentSet->isOpen() || !state.CurrentSet->hasCurrent()) {
        showOk(kUnsupported, state.AppTitle);
        return false;
    }
    forms().show<FormUp>().FillEditor();
    return true;
}

bool openColourSchemeFor(PracticeBoard& board)
{
    Q_UNUSED(board);
    Form2& screen = forms().get<Form2>();
    if (!screen.settingsRowOpen()) {
        const QString reason = screen.openError();
        screen.unload();
        showOk(QStringLiteral("无法打开颜色设置，答题板的颜色保持不变。") + QLatin1Char('\n') + reason, runState().AppTitle,
               MessageIcon::Warning);
        return false;
    }
    forms().show<Form2>();
    return true;
}

PracticeBoard* callingPracticeBoard()
{
    if (runState().CaseBoardActive)
        return forms().find<Formlxdt>();
    return forms().find<Formlxty>();
}
