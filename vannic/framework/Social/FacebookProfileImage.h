#pragma once
// What the toolkit's image views show for a social-network user: the user's picture from the
// graph host where the network can be used and the id names a user, else the player's
// avatar picture. Installed into the image views at start-up.

class Q7ImageView;
struct ProfilePictureRequest;

class String;

namespace FacebookProfileImage {
// Whether the text is a user id (digits, not "0") that may stand in a graph address.
bool isUserId(const String& fbuid);
void show(Q7ImageView& view, const ProfilePictureRequest& request);
void install();
}  // namespace FacebookProfileImage
