#pragma once
// The main window: the worked example in two readings, the test area and the solution.

#include "forms/Form.h"
#include "forms/FormDefinition.h"

class TForm1 : public TForm {
public:
    TForm1();

    TPanel* PnlUeberschrift;
    TLabel* LblUeberschrift;
    TMemo* MemAusgangslage;
    TBevel* BvlM1;
    TLabel* LblM1;
    TBevel* BvlM2;
    TLabel* LblM2;
    TMemo* MemM1;
    TMemo* MemM2;
    TRadioGroup* RadGrpSchuelerDoof;
    TRadioGroup* RadGrpLehrerDoof;
    TLabel* LblM1Korrekt;
    TLabel* LblM2Falsch;
    TBitBtn* BitBtnAuswertenM1;
    TBitBtn* BitBtnAuswertenM2;
    TEdit* EdtAuswertenM1;
    TEdit* EdtAuswertenM2;
    TBevel* BvlAuswerten;
    TImage* ImgM1Korrekt;
    TImage* ImgM2Falsch;
    TLabel* LblTest;
    TBitBtn* BitBtnInformation;
    TBitBtn* BitBtnSchliessen;
    TBitBtn* BitBtnAufloesen;
    TBevel* BvlSteuerung;
    TLabel* LblFrage;

    void RadGrpSchuelerDoofClick(TObject* Sender);
    void BitBtnAuswertenM1Click(TObject* Sender);
    void BitBtnAuswertenM2Click(TObject* Sender);
    void BitBtnAufloesenClick(TObject* Sender);
    void BitBtnInformationClick(TObject* Sender);
    void BitBtnSchliessenClick(TObject* Sender);
};

extern TForm1* Form1;
