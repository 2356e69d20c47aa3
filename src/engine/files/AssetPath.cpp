/*
 * Puts the asset root in front of an in-tree path.
 */
#include "AssetPath.h"

std::string AssetPath::of(const std::string& inTree)
{
    return Root + inTree;
}
