/*
 * Starts each control with the colours in force at creation, routing every indexed change through
 * ColorChanged.
 */
#include "controls/TlfcComponent.h"

#include "controls/lfcControls.h"

TlfcComponent::TlfcComponent() : colors_(CurrentColors()) {}

void TlfcComponent::SetColor(int index, ColorValue color) {
    if (index < 0 || index >= TlfcColors::kCount) return;
    SetColorByIndex(colors_, index, color);
    ColorChanged(index);
}
