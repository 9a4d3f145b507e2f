#include "core/TypeSelection.h"

#include "core/RunState.h"
#include "store/QuestionTypes.h"

QString typeBoxName(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(kCountedTypes.size()))
        return {};
    return QString::fromUtf8(countedType(slot).boxName);
}

QString typeBoxCaption(int slot, int count)
{
    return typeBoxName(slot) + QStringLiteral("（") + QString::number(count) + QStringLiteral("）");
}

QString selectedCountText(int count)
{
    return QStringLiteral("当前您挑选的试题数为：") + QStringLiteral("（") + QString::number(count) + QStringLiteral("）");
}

int sumOfTicked(const std::array<int, 5>& counts, const std::array<bool, 5>& ticked)
{
    int sum = 0;
    for (size_t slot = 0; slot < counts.size(); ++slot)
        if (ticked[slot])
            sum += counts[slot];
    return sum;
}

SetSelection planSetStart(const SetSelection& current, const QString& modeName, const QString& title,
                          const std::array<int, 5>& counts, const std::array<bool, 5>& ticked)
{
    SetSelection start = current;
    start.MarkScoring = false;
    start.ModeName = modeName;
    start.SetTitle = title;
    for (size_t slot = 0; slot < counts.size(); ++slot)
        start.TypeCounts[slot] = ticked[slot] ? counts[slot] : 0;
    start.QuestionCount = sumOfTicked(counts, ticked);
    return start;
}
