#pragma once
#include "platform/DesignLayout.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <typeindex>

// A screen with the life of a form: constructing it is its Load, unload() runs its Unload handling
// once (from closing the window or from code), hides it and destroys it. forms() loads a screen
// when it is first asked for and forgets it when it unloads, so asking again loads it afresh.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    void unload();
    bool isUnloading() const { return unloading_; }
    DesignLayout& design() { return design_; }

protected:
    // The Unload handling; unload() has already been asked for and cannot be refused.
    virtual void onUnload() {}
    // Closing the window by its frame; a screen without a close button may refuse.
    virtual bool mayCloseByFrame() { return true; }
    void closeEvent(QCloseEvent* event) override;

    // Fixed screens: client size in twips, centred on the screen.
    void setFixedDesignSize(double widthTwips, double heightTwips);
    // Resizable screens: initial client size in twips and the logical space.
    void setResizableDesign(double widthTwips, double heightTwips, double logicalWidth, double logicalHeight);
    void resizeEvent(QResizeEvent* event) override;
    // Called after a resize of a resizable screen that is not minimised.
    virtual void onResize();
    void centreOnScreen();

private:
    DesignLayout design_;
    bool unloading_ = false;
};

class FormRegistry {
public:
    // The loaded screen of this kind, loading it first when needed.
    template <class F>
    F& get()
    {
        if (F* form = find<F>())
            return *form;
        // Loading may load or unload other screens, so the slot is filled only afterwards.
        F* form = new F();
        loaded_[std::type_index(typeid(F))] = form;
        if (loadHook_)
            loadHook_(*form);
        return *form;
    }
    // The loaded screen of this kind, or null.
    template <class F>
    F* find() const
    {
        const auto found = loaded_.find(std::type_index(typeid(F)));
        if (found == loaded_.end() || !found->second || found->second->isUnloading())
            return nullptr;
        return static_cast<F*>(found->second.data());
    }
    template <class F>
    F& show()
    {
        F& form = get<F>();
        form.show();
        form.raise();
        form.activateWindow();
        return form;
    }
    // Loads and shows a screen whose load can fail (F::loadFailed(); the screen has said why);
    // a failed load is unloaded again and gives null.
    template <class F>
    F* showUnlessLoadFailed()
    {
        F& form = get<F>();
        if (form.loadFailed()) {
            form.unload();
            return nullptr;
        }
        return &show<F>();
    }
    template <class F>
    void unload()
    {
        if (F* form = find<F>())
            form->unload();
    }
    // Runs for every screen just loaded (the navigator connects the screen's requests here).
    void setLoadHook(std::function<void(Form&)> hook) { loadHook_ = std::move(hook); }
    void forget(Form* form);
    void unloadAll();
    // The screens loaded now (tests look at them).
    std::vector<Form*> loaded() const;

private:
    std::map<std::type_index, QPointer<Form>> loaded_;
    std::function<void(Form&)> loadHook_;
};

FormRegistry& forms();
