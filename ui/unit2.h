/*
 * Declares a plain widget window and the global pointer to it.
 */
#pragma once

#include <QWidget>

// The About window.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
};

extern TForm2* Form2;
