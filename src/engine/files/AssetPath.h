#ifndef CAVERNWRIGHT_ASSETPATH_H
#define CAVERNWRIGHT_ASSETPATH_H

#include <string>

// Where the game finds its files. The asset tree is ../resources/, relative to the working
// directory: a build runs the game from bin/ beside its resources/, and the launcher of an
// installed game changes into the installed tree first. Every file the game opens is named
// through this one place.
class AssetPath
{
public:
    // The path of a file of the asset tree, given its place inside the tree
    // ("music/level_1.wav").
    static std::string of(const std::string& inTree);

    // The asset tree's root, as the program opens it.
    static constexpr const char* Root = "../resources/";
};

#endif
