#pragma once

#include "Zolva/Core/Containers/IFolder.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Vectors/CStepGrowthStrategy.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace Zolva {
namespace Containers {

// A folder tree held by value: a name, items of type T (seen as I) and sub-folders, each folder owning its whole
// subtree. Copying copies the subtree. Lists grow one element at a time; references into them are valid until
// the next change of that list. Not synchronised.
template <class T, class I = T>
class Folder : public virtual IFolder<I>
{
public:
    typedef Core::TDynamicVector<Folder, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier> FolderVector;
    typedef CoreUtilities::TDynamicCollection<Folder, IFolder<I>, IVector<IFolder<I>>, FolderVector> SubFolders;
    typedef Core::TDynamicVector<T, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier> ItemVector;
    typedef CoreUtilities::TDynamicCollection<T, I, IVector<I>, ItemVector> Items;

    // The name is copied; null gives the empty name.
    explicit Folder(const char* name = nullptr) : m_Name(name ? name : "") {}
    Folder(const Folder& other) : IFolder<I>(), m_Name(other.m_Name) { CopyLists(other); }
    Folder& operator=(const Folder& other)
    {
        if (this != &other)
        {
            m_Name = other.m_Name;
            CopyLists(other);
        }
        return *this;
    }
    ~Folder() override {}

    const char* GetName() const override { return m_Name.GetString(); }
    IVector<I>& GetItems() override { return m_Items; }
    IVector<IFolder<I>>& GetSubFolders() override { return m_SubFolders; }

    void SetName(const char* name) { m_Name.Assign(name ? name : ""); }
    // The concrete lists, for the owner to fill.
    ItemVector& GetItemVector() { return m_Items.GetVector(); }
    FolderVector& GetSubFolderVector() { return m_SubFolders.GetVector(); }
    Folder& GetSubFolder(int index) { return m_SubFolders.GetVector()[index]; }
    // Appends an empty sub-folder with the name and returns it (valid until the next change of the sub-folders).
    Folder& AddSubFolder(const char* name)
    {
        FolderVector& folders = m_SubFolders.GetVector();
        const int count = folders.GetCount();
        folders.Resize(count + 1, false);
        Folder& folder = folders[count];
        folder.Clear();
        folder.SetName(name);
        return folder;
    }
    void AddItem(const T& item) { m_Items.GetVector().Add(item); }
    // Empties the sub-folders and the items; the name stays.
    void Clear()
    {
        m_SubFolders.GetVector().Resize(0, true);
        m_Items.GetVector().Resize(0, true);
    }

private:
    void CopyLists(const Folder& other)
    {
        m_SubFolders.GetVector() = other.m_SubFolders.GetVector();
        m_Items.GetVector() = other.m_Items.GetVector();
    }

    Core::CCharString m_Name;
    SubFolders m_SubFolders;
    Items m_Items;
};

} // namespace Containers
} // namespace Zolva
