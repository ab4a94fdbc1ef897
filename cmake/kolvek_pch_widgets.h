// The common headers of a library that shows windows (kolvek_pch.h).
#pragma once

#include "kolvek_pch.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>
