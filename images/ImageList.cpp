/*
 * Walks and renumbers the singly linked list of image windows.
 */
#include "images/ImageList.h"

#include "images/TForm3.h"

TForm3 *FirstImage = nullptr;
TForm3 *CurrentImage = nullptr;

TForm3 *LastImage()
{
    TForm3 *image = FirstImage;
    while (image->Next)
        image = image->Next;
    return image;
}

TForm3 *ImageBefore()
{
    TForm3 *image = FirstImage;
    while (image->Next != CurrentImage)
        image = image->Next;
    return image;
}

// CurrentImage may already be unlinked but must still be set: if its Tag is 1, a window with Tag 2
// gets 1.
void RenumberImages()
{
    for (TForm3 *image = FirstImage; image; image = image->Next) {
        if (image->Tag > CurrentImage->Tag)
            image->Tag -= 1;
    }
}
