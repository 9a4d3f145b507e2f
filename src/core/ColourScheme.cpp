#include "core/ColourScheme.h"

#include "core/RunState.h"
#include "store/RecordSet.h"
#include "store/SettingsRow.h"

ColourScheme defaultColourScheme()
{
    const AppSettings defaults;
    return {defaults.TBcolor, defaults.DDcolor, defaults.DCcolor, defaults.YXcolor, defaults.TMcolor, defaults.FMcolor};
}

ColourScheme colourSchemeFromRunState()
{
    const RunState& state = runState();
    return {state.TBcolor, state.DDcolor, state.DCcolor, state.YXcolor, state.TMcolor, state.FMcolor};
}

void applyColourSchemeToRunState(const ColourScheme& colours)
{
    RunState& state = runState();
    state.TBcolor = colours.TBcolor;
    state.DDcolor = colours.DDcolor;
    state.DCcolor = colours.DCcolor;
    state.YXcolor = colours.YXcolor;
    state.TMcolor = colours.TMcolor;
    state.FMcolor = colours.FMcolor;
}

bool writeColourScheme(RecordSet& settingsRow, const ColourScheme& colours, QString* error)
{
    if (!settingsRow.hasCurrent()) {
        if (error)
            *error = QStringLiteral("设置记录不存在");
        return false;
    }
    const std::pair<const char*, quint32> fields[] = {{"TBcolor", colours.TBcolor}, {"DDcolor", colours.DDcolor},
                                                      {"DCcolor", colours.DCcolor}, {"YXcolor", colours.YXcolor},
                                                      {"TMcolor", colours.TMcolor}, {"FMcolor", colours.FMcolor}};
    for (const auto& [name, value] : fields)
        settingsRow.setField(QLatin1String(name), static_cast<qlonglong>(value));
    if (settingsRow.update())
        return true;
    if (error)
        *error = settingsRow.lastError();
    return false;
}
