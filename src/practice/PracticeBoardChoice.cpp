#include "practice/PracticeBoardChoice.h"

#include "platform/Forms.h"
#include "practice/Formlxdt.h"
#include "practice/Formlxty.h"

PracticeBoard& showPracticeBoard(bool caseBoard)
{
    if (caseBoard)
        return forms().show<Formlxdt>();
    return forms().show<Formlxty>();
}
