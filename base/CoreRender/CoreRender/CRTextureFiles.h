#pragma once
// The texture file formats turned into texture containers: legacy PVRTC files, .q7i/.q7h
// pictures and .q7t containers. Pure conversions of bytes: nothing here touches GL.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ImageContainerPB;

enum class CRTextureFileKind { None, PVR, Q7i, Q7t };

// By the lower-cased text after the last "." of the path, tested in this order: contains
// "pvr", contains "q7i" or "q7h", contains "q7t". A path without "." is None.
CRTextureFileKind crTextureFileKind(std::string_view path);

// A .q7i picture: one level-0 buffer with the picture's GL format and type, and its hit mask
// when the trailer holds a valid one (an invalid trailer gives no mask; a short file fails).
bool crContainerFromQ7i(const uint8_t* bytes, size_t length, ImageContainerPB& container);
// A legacy PVR file with PVRTC 2 or 4 bpp levels; mip-mapping up to the last level, filtered
// by the default texture filter.
bool crContainerFromPVR(const uint8_t* bytes, size_t length, ImageContainerPB& container);
bool crContainerFromBytes(CRTextureFileKind kind, const uint8_t* bytes, size_t length, ImageContainerPB& container);
// Reads the file whole and converts it by its extension.
bool crContainerFromFile(const std::string& path, ImageContainerPB& container);
