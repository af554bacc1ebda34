/*
 * Defines the main window's menu slots, each with an empty body.
 */
#include "unit1.h"

void TForm1::MenuItem3Click() {}

void TForm1::MenuItem4Click() {}

void TForm1::MenuItem5Click() {}

void TForm1::MenuItem7Click() {}

void TForm1::ChangeClick() {}
