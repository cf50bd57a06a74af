#pragma once
// A point sent by the server (x, y, z as separate numbers), with the Vertex built from
// them kept until one of them changes.

#include "base/PAL/ModelObject.h"
#include "base/PAL/Vertex.h"

class VertexModel : public ModelObject {
    DECLARE_CLASS(VertexModel, ModelObject)
public:
    // Fields x, y, z and isDirty; declared by hand because the coordinate setters also
    // mark the cached point stale.
    static void declareFields(ClassInfoBuilder<VertexModel>& b);

    virtual float x() const { return x_; }
    virtual float y() const { return y_; }
    virtual float z() const { return z_; }
    virtual void setX(float value);
    virtual void setY(float value);
    virtual void setZ(float value);
    bool isDirty() const { return isDirty_; }
    void setIsDirty(bool dirty) { isDirty_ = dirty; }

    // The cached point, refreshed through the getters first when it is stale.
    const Vertex& vertex();

private:
    float x_ = 0;
    float y_ = 0;
    float z_ = 0;
    bool isDirty_ = false;
    Vertex vertex_;
};
