/*
 * Rebuilds a colour from three read-outs of the global Form2 and paints it on Form2's swatch, so
 * Form2 must exist before the call.
 */
#include "inspect/ShowColor.h"

#include "app/TForm2.h"
#include "model/ColorValue.h"
#include "platform/SpinEdit.h"
#include "platform/Swatch.h"

#include <QColor>

void ShowColor()
{
    const int red = Form2->SpinEdit3->value();
    const int green = Form2->SpinEdit4->value();
    const int blue = Form2->SpinEdit5->value();
    // The casts wrap instead of clamping: 256 counts as 0.
    const uint32_t color = MakeColorValue(static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                                          static_cast<uint8_t>(blue));
    Form2->Image1->fill(QColor(RedOf(color), GreenOf(color), BlueOf(color)));
}
