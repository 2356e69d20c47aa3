/*
 * Runs the frame loop on a borrowed window. The constructor readies the view, the font and a
 * looping track; a font or track that fails to load is only reported on the console. Each pass of
 * run then drains the events, measures the time step, updates and draws.
 */
#include "Game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

sf::Music m_track;

Game::Game(sf::RenderWindow* window)
    : m_window(window), m_state(MAIN_MENU)
{
    m_view.reset(sf::FloatRect(0, 0, 500, 500));
    m_window->setFramerateLimit(60);
    m_window->setView(m_view);

    if (!m_font.loadFromFile("../resources/font/uiFont.ttf"))
        std::cout << "Erro ao carregar a fonte" << std::endl;

    setMusic(m_state);
}

void Game::run()
{
    // Restarting here keeps the time since construction out of the first step.
    float previous = m_clock.restart().asSeconds();
    while (m_window->isOpen())
    {
        sf::Event event;
        while (m_window->pollEvent(event))
        {
            if (event.type == sf::Event::Closed)
                m_window->close();
        }

        float now = m_clock.getElapsedTime().asSeconds();
        float dt = frameTime(previous, now);
        previous = now;

        update(dt);
        draw(dt);
    }
}

float Game::frameTime(float previous, float now)
{
    float dt = now - previous;
    // Negated so that a NaN difference also gives 0; a 0.25 s stall passes on and returns 0.1.
    if (!(dt > 0.f))
        return 0.f;
    return std::min(dt, MaxFrameTime);
}

void Game::update(float) {}

void Game::draw(float)
{
    m_window->clear(sf::Color(49, 47, 44, 255));
    m_window->display();
}

void Game::setMusic(GAME_STATE)
{
    int track = std::rand() % 5 + 1;
    std::string path = "../resources/music/level_" + std::to_string(track) + ".wav";
    if (!m_track.openFromFile(path))
        std::cout << "Erro ao carregar musica!" << std::endl;
    m_track.setVolume(75);
    m_track.setLoop(true);
}
