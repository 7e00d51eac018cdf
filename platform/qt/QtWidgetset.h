#pragma once
// The Qt widgetset: installs itself as the controls' window system. Every program that links
// platform_qt gets it at start-up (qt/register/QtAutoRegister.cpp); no Qt type appears here.

// Installs the Qt widgetset (idempotent). The QApplication is created on first need, with the
// arguments given to TApplication::Initialize or else with the program's name alone.
void InstallQtWidgetset();
