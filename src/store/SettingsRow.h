#pragma once
#include <QString>
#include <array>

// The single row of regid in score.dat, with the plain (unscrambled) display texts. The defaults
// are those of the settings and colour screens.
struct AppSettings {
    int Tt = 120;                                  // exam minutes
    int Tj = 0;                                    // minutes before hand-in
    std::array<int, 5> MN{24, 14, 0, 4, 1};        // MNdaixt, MNduoxt, MNpaixt, MNbudxt, MNalixt
    std::array<float, 5> DF{1.0f, 1.5f, 0.0f, 14.0f, 0.0f};   // DFdaixt ... DFalixt
    float QF = 0.5f;
    quint32 TBcolor = 16761087;
    quint32 DDcolor = 65280;
    quint32 DCcolor = 255;
    quint32 YXcolor = 16777152;
    quint32 TMcolor = 16761024;
    quint32 FMcolor = 8421504;
    QString SoftName, MyTel, MyEmail, MyShop, MyTx, MyQQ;   // plain; stored scrambled
};

// Field names of regid, in the table's order.
inline const std::array<const char*, 5> kCountFields{"MNdaixt", "MNduoxt", "MNpaixt", "MNbudxt", "MNalixt"};
inline const std::array<const char*, 5> kMarkFields{"DFdaixt", "DFduoxt", "DFpaixt", "DFbudxt", "DFalixt"};

// Every field of regid that the program reads.
inline const std::array<const char*, 25> kSettingsFields{
    "Tt", "Tj", "MNdaixt", "MNduoxt", "MNpaixt", "MNbudxt", "MNalixt", "DFdaixt", "DFduoxt", "DFpaixt", "DFbudxt", "DFalixt",
    "QF", "TBcolor", "DDcolor", "Dccolor", "YXcolor", "TMcolor", "FMcolor", "MyShop", "MyTx", "MyQQ", "SoftName", "MyTel", "MyEmail"};
