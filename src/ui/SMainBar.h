#pragma once

#include "ui/MainBar.h"

// The main palette bar for the mouse: the controls of the large bar, smaller, without the
// key-assist buttons.
class CSMainBar : public CMainBar
{
public:
    explicit CSMainBar(QWidget *parent = nullptr) : CMainBar(false, parent) {}
};
