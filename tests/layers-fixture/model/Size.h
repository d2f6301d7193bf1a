/*
 * A plain pair of dimensions, both zero until set.
 */
#pragma once

struct Size
{
    int width = 0;
    int height = 0;
};
