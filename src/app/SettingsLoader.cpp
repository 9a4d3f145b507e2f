#include "app/SettingsLoader.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "platform/Platform.h"
#include "store/Codec.h"
#include "store/LocalSettings.h"
#include "store/ProgramFolder.h"
#include "store/SettingsRow.h"
#include "store/Statements.h"

#include <QDir>

bool loadSettingsIntoRunState(QString* error)
{
    RunState& state = runState();
    if (!OpenScoreDb(error))
        return false;
    RecordSet row;
    if (!row.open(state.ScoreDb, sql::settingsTable()) || !row.hasCurrent()) {
        if (error)
            *error = QStringLiteral("数据文件缺少设置记录：%1").arg(QDir::toNativeSeparators(scoreDbPath()));
        row.close();
        CloseScoreDb();
        return false;
    }
    row.moveFirst();
    const LocalSettings local = readLocalSettings();
    state.QuestionKey = local.questionKey;
    state.ExplanationKey = local.questionKey;
    state.SettingsKey = local.settingsKey;

    state.ExamMinutes = row.field(QStringLiteral("Tt")).toInt();
    state.SubmitMinutes = row.field(QStringLiteral("Tj")).toInt();
    state.TBcolor = row.field(QStringLiteral("TBcolor")).toUInt();
    state.DDcolor = row.field(QStringLiteral("DDcolor")).toUInt();
    state.DCcolor = row.field(QStringLiteral("Dccolor")).toUInt();
    state.YXcolor = row.field(QStringLiteral("YXcolor")).toUInt();
    state.TMcolor = row.field(QStringLiteral("TMcolor")).toUInt();
    state.FMcolor = row.field(QStringLiteral("FMcolor")).toUInt();
    for (int i = 0; i < 5; ++i) {
        state.TypeCounts[static_cast<size_t>(i)] = row.field(QLatin1String(kCountFields[static_cast<size_t>(i)])).toInt();
        state.TypeMarks[static_cast<size_t>(i)] = row.field(QLatin1String(kMarkFields[static_cast<size_t>(i)])).toFloat();
    }
    state.WrongDeduction = row.field(QStringLiteral("QF")).toFloat();

    auto unscramble = [&](const char* field) {
        return DecodeStoredText(row.field(QLatin1String(field)).toString(), state.SettingsKey, kSettingsDivisor);
    };
    state.ShopLink = unscramble("MyShop");
    state.ContactLink = unscramble("MyTx");
    state.SpaceLink = unscramble("MyQQ");
    state.ProgramName = unscramble("SoftName");
    state.PublisherName = unscramble("MyTel");
    state.ContactText = unscramble("MyEmail");

    row.close();
    CloseScoreDb();
    state.AppTitle = state.PublisherName;
    return true;
}

QString ReadComputerName()
{
    const std::optional<QString> name = platform().computerName();
    if (!name)
        return QStringLiteral("(未知)");
    const qsizetype nul = name->indexOf(QChar(0));
    return nul >= 0 ? name->left(nul) : *name;
}
