#pragma once
// The estimate window's links to the windows above its floor: the project
// description on an estimate, the template documents, and the warnings
// window's repairs of a missing library position.
#include "documents/data_view.h"
#include "mainwindow/ttdane.h"
#include "quantities/ttkosztorys.h"

namespace zen {

struct Program;

class LaczaKosztorysu final : public OtoczenieKosztorysu, public KosztorysDlaDanych, public NaprawaKosztorysu {
public:
  explicit LaczaKosztorysu(Program& program) : program_(program) {}

  // OtoczenieKosztorysu
  void pokaz_dane_projektu() override;
  void generuj_wzorzec(const std::string& wzorzec) override;
  void pokaz_szablony() override;

  // KosztorysDlaDanych
  bool pokazany() const override;
  projekt_dane* dane_biezacego() override;
  void odswiez_zakladki() override;
  void oznacz_zmiane() override;

  // NaprawaKosztorysu
  bool na_ekranie() const override { return pokazany(); }
  void zaznacz_wezel(int indeks) override;
  void dodaj_pozycje(const std::string& klucz, int jednostka) override;
  bool uzyj_istniejacej(const std::string& klucz) override;
  void dodaj_do_ignorowanych(const std::string& klucz) override;

private:
  Program& program_;
};

}  // namespace zen
