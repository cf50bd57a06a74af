#pragma once
// The framework layer of a citizen: one creature standing on the world board, drawn by a
// drive star of its own. The board keeps its citizens by the decimal text of their id;
// the genre and the game add the creature's data (the game's leaf class is Citizen).
// A citizen plays acts: one animation a number of times, in place or walking a path, its
// steps paced by the animation's cycles as its view reports them. Main thread only.

#include <cstdint>
#include <numbers>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Shell/ShellModel.h"

class CitizenBase;
class Dictionary;
class ItemBase;

// One step of behaviour: an animation played a number of times (0: without end), in place
// or while walking through the path's vertices.
struct Act {
    String animation;
    // Negative keeps the citizen's facing.
    int32_t orientation = -1;
    std::vector<Vertex> path;
    int32_t numberOfPlays = 1;
    float speedScale = 1.0f;
    // Units per cycle; 0 keeps the timing's.
    float pace = 0;

    // Consecutive equal vertices are stored once.
    void addPointToPath(const Vertex& point);
};

// Told when each act starts and ends, and after the last act of a script.
class CitizenDelegate {
public:
    virtual ~CitizenDelegate() = default;
    virtual void didStartActing(CitizenBase& citizen) = 0;
    virtual void didEndActing(CitizenBase& citizen) = 0;
    virtual void didStartMoving(CitizenBase& citizen) = 0;
    virtual void didEndMoving(CitizenBase& citizen) = 0;
    virtual void didFinishPlay(CitizenBase& citizen) = 0;
};

// What a citizen asks of its drive star.
class CitizenView {
public:
    virtual ~CitizenView() = default;
    virtual void startAnimation(const Dictionary* timing, const String& baseName, int32_t plays, float speedScale) = 0;
    // Ends the play at once; the view then reports animationStopped.
    virtual void stopAnimation() = 0;
    virtual void updateOrientation() = 0;
    virtual void updatePosition() = 0;
};

#define CITIZEN_BASE_FIELDS(F, G, S, A) \
    F(int32_t, citizenId, setCitizenId) \
    F(int32_t, itemId, setItemId)       \
    F(String, name, setName)

class CitizenBase : public DriveModel {
    DECLARE_SHELL_MODEL(CitizenBase, DriveModel, CITIZEN_BASE_FIELDS)
public:
    CitizenBase();
    ~CitizenBase() override;

    // A new, empty citizen of the game's class ("Citizen"), else of this one.
    static Ref<CitizenBase> newCitizen();
    // "id" gives the citizen id; any other member naming a data field sets it when its value
    // is of the field's kind (a number for a number, a text for a text, a list or a
    // dictionary for those); every other member is ignored.
    void initWithDictionary(const Dictionary* fields);

    // The definition of `itemId`, cached while the id stays.
    Ref<ItemBase> item() const;
    String description() const override;

    // ---- drawing, in grid units ----
    // The board cell it lives and is drawn at (the board comes after the citizens: held as
    // the drawn model it is); none while it is away in a building that hides it.
    const Ref<DriveModel>& cell() const { return cell_; }
    // Another cell redraws its figure and moves it there.
    void setCell(const Ref<DriveModel>& cell);
    // Where it stands relative to its cell.
    Vertex position() const override { return position_; }
    // A new position moves the figure, when one has been made. Inline: walks move every
    // citizen every frame.
    void setPosition(const Vertex& position) {
        if (position.x == position_.x && position.y == position_.y && position.z == position_.z) return;
        position_ = position;
        if (CitizenView* shown = existingView()) shown->updatePosition();
    }
    // Where its figure is drawn from: its own position here; the genre adds its cell's.
    virtual Vertex worldPosition() const { return position(); }
    const Vertex& offset() const { return offset_; }
    void setOffset(const Vertex& offset) { offset_ = offset; }
    const Vertex& motionOffset() const { return motionOffset_; }
    void setMotionOffset(const Vertex& offset) { motionOffset_ = offset; }
    float scale() const { return scale_; }
    void setScale(float scale) { scale_ = scale; }
    Size cachedBaseSize() const { return {1.5, 1.5}; }
    int32_t priority() const { return priority_; }
    void setPriority(int32_t priority) { priority_ = priority; }
    // 0 to 3, from the direction of its step.
    virtual int32_t orientation() const { return orientation_; }
    void setOrientation(int32_t orientation) { orientation_ = orientation; }

    // ---- animations: timings by name from the item, each a dictionary ("file", "steps",
    // "pace", "gait", and what the view reads) ----
    virtual Ref<Dictionary> animationTiming(const String& name) const;
    Ref<Dictionary> animationTiming() const { return animationTiming(animation_); }
    // The item view's "animationBaseName".
    virtual String animationBaseName() const;
    const String& animation() const { return animation_; }

    // ---- acts ----
    CitizenDelegate* delegate() const { return delegate_; }
    void setDelegate(CitizenDelegate* delegate) { delegate_ = delegate; }
    // In place, ending any script.
    void act(const String& animation, int32_t plays = 1, float speedScale = 1.0f);
    // Walks the path with the animation looping, ending any script; an empty path does nothing.
    void moveOnPath(const std::vector<Vertex>& path, const String& animation, float speedScale = 1.0f);
    void moveToPosition(const Vertex& position, const String& animation, float speedScale = 1.0f);
    // Plays the acts one after another; an empty script does nothing.
    void play(const std::vector<Act>& script);
    void playAct(const Act& act);
    // Stops everything without telling anybody; the script stays.
    void clearAnimation();
    const std::vector<Vertex>& path() const { return path_; }
    // The vertex walked towards; -1 in place or after a walk.
    int32_t currentPathIndex() const { return currentPathIndex_; }
    // Distance walked after the cycles on the current segment: pace units per cycle on
    // average, in `steps` pulses per cycle, halting at each step with a gait of 1.
    float nextDistance(float cycles) const;

    // Told by its drive star while an animation plays (cycles played, growing), and once
    // when it has ended.
    virtual void animationUpdated(float progress);
    virtual void animationStopped();

    Ref<DriveStar> associatedView() override;
    void clearAssociatedView() override;

protected:
    // The drive star, made on first use; nil when it is no citizen view.
    CitizenView* view();
    // The vertex walked from: the direction of the current step.
    const Vertex& lastPosition() const { return lastPosition_; }

private:
    void moveToDestination();
    void reachedCurrentDestination();
    // The drive star made so far as a citizen view, cast once per drive star: moves ask
    // it every frame.
    CitizenView* existingView() { return existingAssociatedView() == castStar_.get() ? castView_ : castExistingView(); }
    CitizenView* castExistingView();

    mutable Ref<ItemBase> cachedItem_;
    Ref<DriveModel> cell_;
    // Kept so that its address cannot come back as another drive star while cached.
    Ref<DriveStar> castStar_;
    CitizenView* castView_ = nullptr;
    String animation_;
    CitizenDelegate* delegate_ = nullptr;
    std::vector<Act> script_;
    int32_t currentActionIndex_ = 0;
    std::vector<Vertex> path_;
    int32_t currentPathIndex_ = 0;
    Vertex lastPosition_;
    float lastPositionCycle_ = 0;
    float currentMovingDistance_ = 0;
    // Worked out once a segment: the way to its vertex and 1 / currentMovingDistance_.
    Vertex segment_;
    double perDistance_ = 0;
    int32_t steps_ = 1;
    float pace_ = 0;
    // 1/(2π·steps·gait), worked out once a walk.
    double perTurn_ = 1 / (2 * std::numbers::pi);
    bool animationStarted_ = false;
    Vertex position_;
    Vertex offset_;
    Vertex motionOffset_;
    float scale_ = 1;
    int32_t priority_ = 0;
    int32_t orientation_ = 0;
};
