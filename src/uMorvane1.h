#pragma once
// The main window: the worked example in two readings, the test area and the solution.
//
// How the program runs:
//   start      the entry (pMorvane1.cpp) sets up the application, which creates this form and
//              runs the event loop.
//   build      kControls in uMorvane1.cpp is the definition, one row per control; buildControls
//              (forms/FormDefinition.h) makes each control and wires its click to a handler here.
//   click      a control runs its handler through fire (controls/Events.h): an error escaping a
//              handler becomes an error box (forms/ErrorBox.h), never an unwinding through the
//              toolkit.
//   evaluate   an evaluation button's handler reads both radio groups, asks evaluate
//              (logic/Reading.h) what its reading assigns, and writes that into its field.
//   end        the close button, the title bar, Alt+F4 and a shutdown signal all reach
//              TForm::closeEvent; the application gave its main form the close handler that
//              ends the event loop, and the entry then finalises.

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
