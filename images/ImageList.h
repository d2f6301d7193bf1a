#pragma once

class TForm3;

// The image list: the image windows in opening order, linked through Next.
extern TForm3 *FirstImage;
extern TForm3 *CurrentImage;

// The last window of the list. Only while the list is not empty.
TForm3 *LastImage();
// The window whose Next is CurrentImage. Only while CurrentImage is in the
// list and is not FirstImage.
TForm3 *ImageBefore();
// Lowers by one the Tag of every window after CurrentImage's Tag.
void RenumberImages();
