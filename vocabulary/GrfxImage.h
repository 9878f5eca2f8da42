#pragma once
// A handle to one image of an icon strip: the strip, the image's index in it and the size class it is
// shown in. Plain value; the strips themselves belong to the graphics layer and outlive every handle.

class CGrfxImageList;

class CGrfxImage {
public:
    // The empty image: no strip, index -1.
    CGrfxImage() = default;
    CGrfxImage(CGrfxImageList* imageList, int index, int sizeClass)
        : m_imageList(imageList)
        , m_index(index)
        , m_sizeClass(sizeClass)
    {
    }

    CGrfxImageList* GetImageList() const { return m_imageList; }
    int GetIndex() const { return m_index; }
    int GetSizeClass() const { return m_sizeClass; }
    void SetSizeClass(int sizeClass) { m_sizeClass = sizeClass; }

    bool operator==(const CGrfxImage& other) const = default;

private:
    CGrfxImageList* m_imageList = nullptr;
    int m_index = -1;
    int m_sizeClass = 0;
};
