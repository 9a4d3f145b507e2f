#pragma once

// The chapter selector's two mark labels, over the whole current bank (CurrentBankTable on the open
// QuestionDb). Both show how many questions are concerned and ask before changing anything.

// "清除试题上的标记": removes every mark of the bank.
void clearMarksOfBank();

// "删除标记过的试题": deletes the marked questions of types 1 to 4 for good; marked questions of
// types 5 and 6 stay.
void deleteMarkedQuestionsOfBank();
