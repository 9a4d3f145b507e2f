#pragma once
#include <QString>
#include <array>

class RecordSet;

// The six colours of the answering boards, red in the low byte as they are kept everywhere.
struct ColourScheme {
    quint32 TBcolor = 0;   // an option not chosen
    quint32 DDcolor = 0;   // the correct option
    quint32 DCcolor = 0;   // a wrong choice
    quint32 YXcolor = 0;   // a chosen option
    quint32 TMcolor = 0;   // behind the question text
    quint32 FMcolor = 0;   // the boards' background

    friend bool operator==(const ColourScheme&, const ColourScheme&) = default;
};

// The colours "默认" puts on the colour screen.
ColourScheme defaultColourScheme();

ColourScheme colourSchemeFromRunState();
void applyColourSchemeToRunState(const ColourScheme& colours);

// Writes the six colour fields into the current row of the settings table (TBcolor, DDcolor,
// DCcolor, YXcolor, TMcolor, FMcolor) and writes the row back. False with *error, the database's
// message, when the row could not be written.
bool writeColourScheme(RecordSet& settingsRow, const ColourScheme& colours, QString* error = nullptr);
