#pragma once
// TPicture: the picture a control holds (its next picture, its background):
// either no graphic at all or one bitmap, with a change notification that
// the owner attaches. A graphic may be 0 x 0; "holds a graphic" and "holds
// a non-empty graphic" are told apart, as the control needs both.

#include <QString>

#include <functional>
#include <optional>

#include "platform/bitmap.h"

class QImage;

class TPicture {
public:
    // Loads the file by its extension (see platform/picture_loader.h). On
    // failure the exception passes to the caller and the picture keeps what
    // it held; on success OnChange fires.
    void LoadFromFile(const QString& path);

    void Assign(const TPicture& other);
    void Assign(TBitmap graphic);
    // Takes the image's pixels (converted to 32 bits, byte 3 0xFF); a null
    // image leaves the picture without a graphic.
    void Assign(const QImage& image);
    void Clear();

    bool HasGraphic() const { return graphic_.has_value(); }
    // Null when the picture holds no graphic.
    const TBitmap* Graphic() const { return graphic_ ? &*graphic_ : nullptr; }
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }
    // A copy of the graphic as a Format_RGB32 image (null without one).
    QImage ToImage() const;

    // Called after every change of the graphic.
    std::function<void()> OnChange;

private:
    void Changed();

    std::optional<TBitmap> graphic_;
};
